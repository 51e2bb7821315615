#pragma once
// Triangle mesh data in local space. Generated from primitives by the render module's mesh
// builders, drawn by mesh renderers, and used by mesh colliders.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include <cstdint>
#include <vector>

namespace qf {

class Mesh : public Asset {
public:
    Mesh() = default;
    // Copies hold the arrays, never the GPU buffers of the original.
    Mesh(const Mesh& o)
        : Asset(o), positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors), indices(o.indices),
          boundsMin(o.boundsMin), boundsMax(o.boundsMax) {}
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() override {
        if (gpuHandle && gpuRelease) gpuRelease(*this);
    }

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;      // optional, per vertex
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)

    Vector3 boundsMin{0, 0, 0};
    Vector3 boundsMax{0, 0, 0};
    void RecalculateBounds();
    // Smooth normals from the triangles (area-weighted), for meshes made without them.
    void RecalculateNormals();
    size_t triangleCount() const { return indices.size() / 3; }

    // Renderer-owned GPU buffers (0 = not uploaded) and the revision they hold.
    uint32_t gpuHandle = 0;
    uint32_t gpuRevision = 0;
    uint32_t revision = 1;  // bump after editing the arrays

    // Installed by the renderer: frees the GPU buffers of a mesh that goes away.
    static inline void (*gpuRelease)(Mesh&) = nullptr;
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

inline void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise front faces in a left-handed world: cross(b - a, c - a) points out of the front.
        const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    ++revision;
}

}  // namespace qf
