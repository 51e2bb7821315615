/*
 * Intersects a ray with a box, sphere, capsule or single triangle in closed form, without any
 * stored state. Each test returns false on a miss and writes its output parameters only on a hit,
 * so a caller can keep an earlier result in them. The sphere, oriented box and capsule count as
 * solid: a ray that starts inside reports no hit. The capsule test builds on the sphere test for
 * its rounded ends, and both need a unit-length direction because their quadratics leave out its
 * squared length.
 */
#include "engine/physics/RayTests.h"
#include <cmath>

namespace qf::raytest {

// Narrows the interval [0, maxDistance] by the slab of each axis; what remains is the stretch
// inside the box. With o.x = -3, d.x = 1 and a box from -1 to 1, the x slab gives 2 to 4. An
// origin inside is accepted with tEnter = 0.
bool ClipToBox(const Vector3& o, const Vector3& d, const Vector3& min, const Vector3& max, float maxDistance,
               float& tEnter, float& tExit) {
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab never crosses its planes, and dividing by a zero component
        // could yield NaN for an origin on a face.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < min[i] || o[i] > max[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float a = (min[i] - o[i]) * inv, b = (max[i] - o[i]) * inv;
        if (a > b) std::swap(a, b);
        if (a > t0) t0 = a;
        if (b < t1) t1 = b;
        if (t0 > t1) return false;
    }
    tEnter = t0;
    tExit = t1;
    return true;
}

// Solves t² + 2bt + cc = 0 for the smaller root. From 5 units away, aimed at the centre with r =
// 2: cc = 21, b = -5, disc = 4, so the hit is at 3.
bool Sphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float maxDistance, float& t,
            Vector3& normal) {
    if (r <= 0.0f) return false;
    const Vector3 oc = o - c;
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0.0f) return false;  // starts inside
    const float b = glm::dot(oc, d);
    if (b > 0.0f) return false;  // pointing away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    const float hit = std::max(0.0f, -b - std::sqrt(disc));
    if (hit > maxDistance) return false;
    t = hit;
    normal = (o + d * hit - c) / r;
    return true;
}

bool Box(const Vector3& o, const Vector3& d, const Vector3& center, const Quaternion& rotation,
         const Vector3& half, float maxDistance, float& t, Vector3& normal) {
    const Quaternion inv = glm::inverse(rotation);
    const Vector3 lo = inv * (o - center);
    const Vector3 ld = inv * d;
    if (std::fabs(lo.x) < half.x && std::fabs(lo.y) < half.y && std::fabs(lo.z) < half.z) return false;
    // The interval starts unbounded, not at 0, so that the entry face always sets the axis the
    // normal is taken from.
    float tNear = -INFINITY, tFar = INFINITY;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -half[i] || lo[i] > half[i]) return false;
            continue;
        }
        const float inv_d = 1.0f / ld[i];
        float a = (-half[i] - lo[i]) * inv_d, b = (half[i] - lo[i]) * inv_d;
        if (a > b) std::swap(a, b);
        if (a > tNear) {
            tNear = a;
            axis = i;
        }
        if (b < tFar) tFar = b;
        if (tNear > tFar) return false;
    }
    if (axis < 0 || tFar < 0.0f || tNear > maxDistance) return false;
    t = std::max(0.0f, tNear);
    Vector3 n(0.0f);
    // The entry face looks against the ray, so its normal has the opposite sign to the direction
    // on that axis.
    n[axis] = ld[axis] > 0.0f ? -1.0f : 1.0f;
    normal = rotation * n;
    return true;
}

// Tries the cylindrical side first, then a sphere at each end, with `best` shrinking to the
// nearest hit so far.
bool Capsule(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float maxDistance,
             float& t, Vector3& normal) {
    if (r <= 0.0f) return false;
    const Vector3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    // Inside when the origin is closer than r to the axis segment.
    const float s = baba > 0.0f ? math::Clamp01(glm::dot(o - a, ba) / baba) : 0.0f;
    const Vector3 closest = a + ba * s;
    if (glm::dot(o - closest, o - closest) < r * r) return false;

    bool found = false;
    float best = maxDistance;
    if (baba > 1e-12f) {
        const Vector3 oa = o - a;
        const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
        const float qa = baba - bard * bard;
        // qa is baba times the squared sine of the angle between ray and axis. Near zero the ray
        // runs along the axis, and only the end spheres can be entered first.
        if (qa > 1e-9f * baba) {
            const float qb = baba * glm::dot(d, oa) - baoa * bard;
            const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            const float h = qb * qb - qa * qc;
            if (h >= 0.0f) {
                const float hit = (-qb - std::sqrt(h)) / qa;
                // Position along the axis scaled by baba: for an axis of length 2, baba is 4 and y
                // = 1 means a quarter of the way from a to b. Outside 0 to baba the hit belongs to
                // an end sphere.
                const float y = baoa + hit * bard;
                if (hit >= 0.0f && hit <= best && y > 0.0f && y < baba) {
                    best = hit;
                    const Vector3 p = o + d * hit;
                    normal = glm::normalize(p - (a + ba * (y / baba)));
                    found = true;
                }
            }
        }
    }
    float ts;
    Vector3 ns;
    if (Sphere(o, d, a, r, best, ts, ns) && (!found || ts < best)) {
        best = ts;
        normal = ns;
        found = true;
    }
    // With a zero-length axis both ends coincide, so the first sphere was already the whole shape.
    if (baba > 0.0f && Sphere(o, d, b, r, best, ts, ns) && (!found || ts < best)) {
        best = ts;
        normal = ns;
        found = true;
    }
    if (found) t = best;
    return found;
}

bool TriangleFront(const Vector3& o, const Vector3& d, const Vector3& v0, const Vector3& v1, const Vector3& v2,
                   float tMin, float tMax, float& t) {
    const Vector3 e1 = v1 - v0, e2 = v2 - v0;
    // For clockwise-from-the-front winding, cross(e1, e2) points out of the front face.
    const Vector3 n = glm::cross(e1, e2);
    // Drops back faces, edge-on rays and zero-area triangles, whose cross product is zero.
    if (glm::dot(n, d) >= 0.0f) return false;
    const Vector3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-20f) return false;
    const float invDet = 1.0f / det;
    const Vector3 s = o - v0;
    // The barycentric bounds have a little slack: a ray along an edge that two triangles share, or
    // through a vertex that several share, can fall just outside each of them by rounding, and then
    // it would pass through a closed surface.
    constexpr float kSlack = 1e-5f;
    // u and v are the weights of v1 and v2 at the hit point; v0 gets the remaining 1 - u - v.
    const float u = glm::dot(s, p) * invDet;
    if (u < -kSlack || u > 1.0f + kSlack) return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * invDet;
    if (v < -kSlack || u + v > 1.0f + kSlack) return false;
    const float hit = glm::dot(e2, q) * invDet;
    if (hit < tMin || hit > tMax) return false;
    t = hit;
    return true;
}

}  // namespace qf::raytest
