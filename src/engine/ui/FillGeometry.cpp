/*
 * Builds the outline of a radial fill inside the unit square. RadialSetup picks the centre and
 * start angle, and RadialFan turns these and a signed sweep into a centre, two edge points and the
 * square's corners between them.
 */
#include "engine/ui/FillGeometry.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {
// Where the ray from `c` at `degrees` leaves the unit square.
Vector2 Exit(const Vector2& c, float degrees) {
    const float a = degrees * math::kDeg2Rad;
    const Vector2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    // Each test gives the distance to one wall the ray heads for, and the nearest wins. From (0.5,
    // 0.5) at 0 degrees only the right wall counts: t = 0.5, exit (1, 0.5).
    if (d.x > 1e-7f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0;
    Vector2 p = c + d * t;
    p.x = std::clamp(p.x, 0.0f, 1.0f);
    p.y = std::clamp(p.y, 0.0f, 1.0f);
    return p;
}
}  // namespace

void FillGeometry::RadialFan(const Vector2& c, float start, float sweep, std::vector<Vector2>& out) {
    out.clear();
    if (std::fabs(sweep) <= 1e-6f) return;
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::min(std::fabs(sweep), 360.0f);
    out.push_back(c);
    out.push_back(Exit(c, start));
    // Corners strictly inside the swept angle, in sweep order.
    float rel[4];
    Vector2 corner[4];
    int n = 0;
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& k : corners) {
        const Vector2 d = k - c;
        // A centre lying on a corner has no direction to it.
        if (glm::length(d) < 1e-6f) continue;
        const float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
        // Degrees travelled from the start edge in the sweep direction. Clockwise from 90, the
        // corner at 45 gives 45, while the one at 135 gives -45, wrapped to 315.
        float r = std::fmod((angle - start) * dir, 360.0f);
        if (r < 0) r += 360.0f;
        if (r > 1e-4f && r < span - 1e-4f) {
            rel[n] = r;
            corner[n] = k;
            ++n;
        }
    }
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && rel[j] < rel[j - 1]; --j) {
            std::swap(rel[j], rel[j - 1]);
            std::swap(corner[j], corner[j - 1]);
        }
    for (int i = 0; i < n; ++i) out.push_back(corner[i]);
    out.push_back(Exit(c, start + dir * span));
}

void FillGeometry::RadialSetup(int degrees, int origin, bool clockwise, Vector2& centre, float& start) {
    // Keeps the index within the four-entry tables; 5 becomes 1.
    origin &= 3;
    if (degrees == 90) {
        static const Vector2 c[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = c[origin];
        const float cw = 90.0f - 90.0f * origin;  // the quadrant's far edge, turning clockwise
        // Origin 1 pivots at (0, 1): clockwise starts at 0, the other way at -90.
        start = clockwise ? cw : cw - 90.0f;
    } else if (degrees == 180) {
        static const Vector2 c[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = c[origin];
        const float cw = 180.0f - 90.0f * origin;
        start = clockwise ? cw : cw - 180.0f;
    } else {
        centre = Vector2(0.5f, 0.5f);
        start = 270.0f + 90.0f * origin;
    }
}

}  // namespace qf
