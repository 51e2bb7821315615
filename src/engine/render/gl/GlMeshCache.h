#pragma once
// GPU copies of meshes, uploaded on first draw and again when the mesh's revision changes.
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"
#include <vector>

namespace qf::gl {

class GlMeshCache {
public:
    struct Entry {
        const Mesh* owner = nullptr;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint32_t revision = 0;
    };
    // Ready to draw; nullptr for a mesh without triangles.
    const Entry* Get(Mesh& mesh);
    void Release(Mesh& mesh);
    // Frees everything (the context is going away).
    void Clear();

private:
    void Upload(Mesh& mesh, Entry& e);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        uint8_t color[4];
    };
    std::vector<Vertex> scratch_;
};

}  // namespace qf::gl
