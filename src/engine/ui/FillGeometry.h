#pragma once
// The shapes of filled images, in the unit square (0..1 on both axes, y up): what part of the
// picture a fill amount uncovers. Images map the square onto their rect and the sprite.
#include "engine/core/Math.h"
#include <vector>

namespace qf {

class FillGeometry {
public:
    // The uncovered part of a radial fill as a convex fan: `out[0]` is the centre, the rest the
    // boundary from the start edge to the end edge. Empty for amount <= 0. `startDegrees` is the
    // direction of the start edge (0 = +x, counter-clockwise positive), `sweepDegrees` signed
    // (negative turns clockwise).
    static void RadialFan(const Vector2& centre, float startDegrees, float sweepDegrees, std::vector<Vector2>& out);

    // Fan parameters of Image's radial methods: method 90, 180 or 360, its fillOrigin and direction.
    static void RadialSetup(int degrees, int origin, bool clockwise, Vector2& centre, float& startDegrees);
};

}  // namespace qf
