#pragma once
// Triangle mesh data in local space. Generated from primitives by the render module's mesh
// builders, drawn by mesh renderers, and used by mesh colliders.
#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

namespace qf {

class Mesh : public Asset {
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;      // optional, per vertex
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
    void RecalculateBounds();

    // Renderer-owned GPU buffers (0 = not uploaded) and the revision they hold.
    uint32_t gpuHandle = 0;
    uint32_t gpuRevision = 0;
    uint32_t revision = 1;  // bump after editing the arrays
};

inline void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vector3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

}  // namespace qf
