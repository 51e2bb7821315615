#pragma once
// The triangles one widget draws, in its local space (reference units around its pivot). Widgets
// fill it, mesh effects (shadow, outline) rework it, the draw-list builder moves it to the screen.
#include "engine/render/UIDrawList.h"
#include <vector>

namespace qf {

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(const Vector2& position, const Vector2& uv, const Color& color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // An axis-aligned quad; uvMin is the texture coordinate at `min` (lower-left), uvMax at `max`.
    void AddQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, const Color& c) {
        const uint32_t i = AddVertex(min, uvMin, c);
        AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, c);
        AddVertex(max, uvMax, c);
        AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, c);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
    // Area covered by the triangles (for tests and checks).
    float Area() const {
        float a = 0;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector2 p = vertices[indices[t]].position, q = vertices[indices[t + 1]].position,
                          r = vertices[indices[t + 2]].position;
            const float cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
            a += cross < 0 ? -cross * 0.5f : cross * 0.5f;
        }
        return a;
    }
};

}  // namespace qf
