#pragma once
// Triangles built on the CPU every frame (particles, lines, trails) in world space, facing the
// camera that draws them. The arrays are kept and reused, so building allocates nothing once warm.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

namespace qf {

struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    uint32_t color;  // RGBA8, red in the lowest byte
};

// What a billboard needs to know about the camera.
struct ViewBasis {
    Vector3 position{0, 0, 0};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
};

class DynamicGeometry {
public:
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t vertexCount() const { return static_cast<uint32_t>(vertices.size()); }
    void AddVertex(const Vector3& p, const Vector2& uv, uint32_t color) { vertices.push_back({p, uv, color}); }
    // A quad from four corners in the order bottom-left, bottom-right, top-left, top-right, visible
    // from both sides.
    void AddQuad(const Vector3& bl, const Vector3& br, const Vector3& tl, const Vector3& tr, uint32_t color,
                 const Vector4& uvRect = {0, 0, 1, 1});
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }

    static uint32_t Pack(const Color& c);
};

}  // namespace qf
