#pragma once
// Sizing rules shared by the collider shapes (physics internals).
#include <algorithm>
#include <cmath>

namespace qf::shapes {

// Bullet shapes never get thinner than this; a collider scaled to zero still exists but is tiny.
constexpr float kMinExtent = 1e-4f;

// Bullet's default collision margin, kept below a fifth of the smallest half extent so that small
// pieces keep their size.
inline float MarginFor(float smallestHalfExtent) { return std::min(0.04f, 0.2f * smallestHalfExtent); }

// Convex hulls grow outward by their margin, so theirs stays small.
inline float HullMarginFor(float smallestHalfExtent) { return std::min(0.005f, 0.1f * smallestHalfExtent); }

inline float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
inline float MaxAbs(float a, float b, float c) { return std::max(std::fabs(a), MaxAbs(b, c)); }

}  // namespace qf::shapes
