#pragma once
// A mesh renderer for models that would be skinned; drawn as a plain mesh, from its own mesh when
// it has one, else from the object's MeshFilter.
#include "engine/render/MeshRenderer.h"

namespace qf {

class SkinnedMeshRenderer : public MeshRenderer {
    QF_COMPONENT(SkinnedMeshRenderer)
public:
    std::shared_ptr<Mesh> sharedMesh;
    Mesh* mesh() const override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
