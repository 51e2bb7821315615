/*
 * Resolves the mesh and materials a component draws with, and turns the mesh's local bounds into a
 * world-space box. Materials start out shared; the first is cloned when material() is first asked
 * for it, and a flag remembers the private copy until a shared one is assigned or read from data.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace qf {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
    ownsFirstMaterial_ = false;
}

Material* MeshRenderer::material() {
    if (materials.empty() || !materials.front()) {
        SetSharedMaterial(std::make_shared<Material>());
        ownsFirstMaterial_ = true;
    }
    if (!ownsFirstMaterial_) {
        materials.front() = materials.front()->Clone();
        ownsFirstMaterial_ = true;
    }
    return materials.front().get();
}

Mesh* MeshRenderer::mesh() const {
    // The lookup is repeated while the reference is empty, so a filter added later is still found.
    if (!filter_) filter_ = Ref<MeshFilter>(GetComponent<MeshFilter>());
    MeshFilter* f = filter_.get();
    return f ? f->mesh.get() : nullptr;
}

bool MeshRenderer::GetWorldBounds(Vector3& min, Vector3& max) const {
    const Mesh* m = mesh();
    if (!m || m->indices.empty()) return false;
    const Matrix4& world = transform()->localToWorldMatrix();
    const Vector3 center = Vector3(world * Vector4((m->boundsMin + m->boundsMax) * 0.5f, 1.0f));
    const Vector3 half = (m->boundsMax - m->boundsMin) * 0.5f;
    // Absolute matrix columns give the box's reach along each world axis: half sizes (1, 1, 1)
    // turned 45 degrees about Z reach about 1.41 in X and Y.
    const glm::mat3 a(glm::abs(Vector3(world[0])), glm::abs(Vector3(world[1])), glm::abs(Vector3(world[2])));
    const Vector3 extent = a * half;
    min = center - extent;
    max = center + extent;
    return true;
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    ReflectRenderer(v);
    v.Field("materials", materials);
    if (v.isReading() && v.wasRead("materials")) ownsFirstMaterial_ = false;
}

QF_REGISTER_COMPONENT(MeshRenderer);

}  // namespace qf
