#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Mesh.h"

namespace qf {

Mesh* SkinnedMeshRenderer::mesh() const { return sharedMesh ? sharedMesh.get() : MeshRenderer::mesh(); }

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    MeshRenderer::Reflect(v);
    v.Field("sharedMesh", sharedMesh);
}

QF_REGISTER_COMPONENT(SkinnedMeshRenderer);

}  // namespace qf
