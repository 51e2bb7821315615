/*
 * Uploads meshes into GL buffers on first use and again when their revision changes. A mesh
 * carries its slot as gpuHandle, one-based so that 0 means none, and the entry points back through
 * owner; both must agree before a slot is used. Release puts slots on a free list, which Get draws
 * from before it grows the table.
 */
#include "engine/render/gl/GlMeshCache.h"
#include <algorithm>
#include <cstddef>

namespace qf::gl {

const GlMeshCache::Entry* GlMeshCache::Get(Mesh& mesh) {
    // The caller has to handle nullptr, which means there is nothing to draw. A mesh emptied after
    // an upload keeps its slot.
    if (mesh.indices.empty() || mesh.positions.empty()) return nullptr;
    const uint32_t slot = mesh.gpuHandle;
    // The owner test catches a handle that outlived Clear or whose slot has gone to another mesh;
    // such a mesh gets a fresh slot.
    if (slot == 0 || slot > entries_.size() || entries_[slot - 1].owner != &mesh) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        Entry& e = entries_[index];
        e = Entry{};
        e.owner = &mesh;
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        mesh.gpuHandle = index + 1;
        Upload(mesh, e);
        return &e;
    }
    Entry& e = entries_[slot - 1];
    if (e.revision != mesh.revision) Upload(mesh, e);
    return &e;
}

void GlMeshCache::Upload(Mesh& mesh, Entry& e) {
    const size_t n = mesh.positions.size();
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vertex& v = scratch_[i];
        const Vector3& p = mesh.positions[i];
        // Attribute arrays may be shorter than positions; the defaults fill the gaps so that the
        // buffer still holds n complete vertices.
        const Vector3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        v = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {uv.x, uv.y}, {}};
        const float ch[4] = {c.r, c.g, c.b, c.a};
        // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to
        // 255.
        for (int k = 0; k < 4; ++k) v.color[k] = static_cast<uint8_t>(std::clamp(ch[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Indices past the vertex arrays would read outside the buffer: such triangles are dropped.
    std::vector<uint32_t> checked;
    const std::vector<uint32_t>* indices = &mesh.indices;
    if (std::any_of(mesh.indices.begin(), mesh.indices.end(), [n](uint32_t i) { return i >= n; })) {
        // With n = 4, the indices 0 1 2 2 3 4 keep only their first triangle.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            if (mesh.indices[i] < n && mesh.indices[i + 1] < n && mesh.indices[i + 2] < n)
                checked.insert(checked.end(), mesh.indices.begin() + i, mesh.indices.begin() + i + 3);
        indices = &checked;
    }
    // The vertex array comes first because it records the attribute pointers and the index buffer
    // binding made below.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), scratch_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(uint32_t)), indices->data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // A list that passed the range check is uploaded whole, so a partial triangle is cut here: 8
    // indices count as 6.
    e.indexCount = static_cast<GLsizei>(indices->size() / 3 * 3);
    e.revision = mesh.revision;
    mesh.gpuRevision = mesh.revision;
}

void GlMeshCache::Release(Mesh& mesh) {
    const uint32_t slot = mesh.gpuHandle;
    mesh.gpuHandle = 0;
    if (slot == 0 || slot > entries_.size() || entries_[slot - 1].owner != &mesh) return;
    Entry& e = entries_[slot - 1];
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    // Clearing the owner makes Clear skip this entry and keeps its deleted GL names from being
    // deleted twice.
    e = Entry{};
    free_.push_back(slot - 1);
}

void GlMeshCache::Clear() {
    for (Entry& e : entries_) {
        if (!e.owner) continue;
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
    // Meshes keep their old handles here; the range and owner checks in Get and Release reject
    // them later.
    entries_.clear();
    free_.clear();
}

}  // namespace qf::gl
