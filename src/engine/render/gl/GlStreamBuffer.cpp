/*
 * Streams CPU-built vertices and indices to the GPU through one vertex array and two buffers.
 * Create fixes the vertex layout once, Upload replaces the contents as often as needed, and a draw
 * then only needs the vertex array bound. Create has to run before Upload or Bind, and again after
 * Destroy.
 */
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/UIDrawList.h"

namespace qf::gl {
namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

// The vertex array remembers the attribute pointers and the index buffer, so binding it later
// restores both. Attribute numbers have to match the shader inputs: kMeshVertex for Dynamic,
// kUIVertex for UI.
void GlStreamBuffer::Create(Layout layout) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (layout == Layout::Dynamic) {
        const GLsizei stride = sizeof(DynamicVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, position)));
        glDisableVertexAttribArray(1);  // no normals: unlit
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, uv)));
        glEnableVertexAttribArray(3);
        // Normalised bytes: 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(DynamicVertex, color)));
    } else {
        const GLsizei stride = sizeof(UIVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, color)));
    }
    glBindVertexArray(0);
}

// Zeroed names make a second call harmless, and zeroed capacities let the next Upload size new
// buffers afresh.
void GlStreamBuffer::Destroy() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
}

void GlStreamBuffer::Upload(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount) {
    glBindVertexArray(vao_);
    // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and has
    // to be set here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t indexBytes = indexCount * sizeof(uint32_t);
    // Fresh storage every time, so that the driver never waits for last frame's draws.
    if (vertexBytes > vertexCapacity_) vertexCapacity_ = vertexBytes + vertexBytes / 2;
    // Capacity grows with half as much to spare: 1000 bytes reserve 1500, and a later 1400 still
    // fits. It does not shrink until Destroy.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    if (vertexBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    if (indexBytes > indexCapacity_) indexCapacity_ = indexBytes + indexBytes / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    if (indexBytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

}  // namespace qf::gl
