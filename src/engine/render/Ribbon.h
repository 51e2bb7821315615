#pragma once
// Camera-facing strips through a list of points: the shared geometry of lines and trails.
#include "engine/render/DynamicGeometry.h"
#include <cstddef>

namespace qf {

struct RibbonPoint {
    Vector3 position;
    float width;
    Color color;
    float u;  // texture coordinate along the strip
};

class Ribbon {
public:
    // `at(i)` gives point i of `count`; a loop joins the last point back to the first.
    template <class At>
    static void Build(const ViewBasis& view, size_t count, bool loop, At at, DynamicGeometry& out) {
        if (count < 2) return;
        const uint32_t base = out.vertexCount();
        const size_t rows = loop ? count + 1 : count;
        for (size_t i = 0; i < rows; ++i) {
            const RibbonPoint p = at(i % count);
            const Vector3 prev = at(i == 0 ? (loop ? count - 1 : 0) : i - 1).position;
            const Vector3 next = at(i + 1 < count ? i + 1 : (loop ? (i + 1) % count : count - 1)).position;
            Vector3 along = next - prev;
            if (glm::dot(along, along) < 1e-12f) along = view.right;
            Vector3 side = glm::cross(along, p.position - view.position);
            const float len = glm::length(side);
            side = len > 1e-9f ? side / len : view.up;
            const uint32_t c = DynamicGeometry::Pack(p.color);
            const float u = loop && i == count ? 1.0f : p.u;
            out.AddVertex(p.position - side * (p.width * 0.5f), {u, 0}, c);
            out.AddVertex(p.position + side * (p.width * 0.5f), {u, 1}, c);
        }
        for (uint32_t i = 0; i + 1 < rows; ++i) {
            const uint32_t a = base + 2 * i;
            out.AddTriangle(a, a + 1, a + 2);
            out.AddTriangle(a + 2, a + 1, a + 3);
        }
    }
};

}  // namespace qf
