#pragma once
// Vertex and index buffers refilled every frame (CPU-built geometry, UI draw lists). Storage grows
// to the largest frame seen and is reused after that.
#include "engine/render/gl/GlApi.h"
#include <cstddef>
#include <cstdint>

namespace qf::gl {

class GlStreamBuffer {
public:
    enum class Layout {
        Dynamic,  // DynamicVertex: position, uv, packed colour
        UI,       // UIVertex: 2D position, uv, float colour
    };
    void Create(Layout layout);
    void Destroy();
    // Binds the vertex array and replaces the contents.
    void Upload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount);
    void Bind() const { glBindVertexArray(vao_); }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace qf::gl
