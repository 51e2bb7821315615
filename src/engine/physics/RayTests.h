#pragma once
// Exact ray tests against the collider primitives. Rays have a unit direction; a hit is the point
// where the ray enters the shape at a distance in [0, maxDistance]. A ray that starts inside a
// solid shape does not hit it.
#include "engine/core/Math.h"

namespace qf::raytest {

// Entry and exit distances of the ray through an axis-aligned box, clipped to [0, maxDistance].
bool ClipToBox(const Vector3& origin, const Vector3& dir, const Vector3& min, const Vector3& max, float maxDistance,
               float& tEnter, float& tExit);

bool Sphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float maxDistance,
            float& t, Vector3& normal);

// An oriented box: `rotation` turns box axes into world axes.
bool Box(const Vector3& origin, const Vector3& dir, const Vector3& center, const Quaternion& rotation,
         const Vector3& halfExtents, float maxDistance, float& t, Vector3& normal);

// A capsule around the segment a-b.
bool Capsule(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b, float radius,
             float maxDistance, float& t, Vector3& normal);

// Triangle v0 v1 v2 hit from its front side (meshes are wound clockwise seen from the front); the
// back side lets rays through. `dir` need not be unit length; t is in units of `dir`.
bool TriangleFront(const Vector3& origin, const Vector3& dir, const Vector3& v0, const Vector3& v1, const Vector3& v2,
                   float tMin, float tMax, float& t);

}  // namespace qf::raytest
