/*
 * Lets the renderer's own mesh take precedence over the one the base class finds, and reflects it
 * after the base fields.
 */
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Mesh.h"

namespace qf {

Mesh* SkinnedMeshRenderer::mesh() const { return sharedMesh ? sharedMesh.get() : MeshRenderer::mesh(); }

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    MeshRenderer::Reflect(v);
    v.Field("sharedMesh", sharedMesh);
}

QF_REGISTER_COMPONENT(SkinnedMeshRenderer);

}  // namespace qf
