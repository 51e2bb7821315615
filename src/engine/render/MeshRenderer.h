#pragma once
// Draws the mesh of the object's MeshFilter with its materials (each material draws the whole
// mesh; the first is the usual one).
//     {"type": "MeshRenderer", "materials": ["Wood"]}
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include <memory>
#include <vector>

namespace qf {

class Mesh;
class MeshFilter;

class MeshRenderer : public RendererComponent {
    QF_COMPONENT(MeshRenderer)
public:
    MeshRenderer() : RendererComponent(Kind::Mesh) {}

    // Shared materials: changing one changes every surface drawn with it.
    std::vector<std::shared_ptr<Material>> materials;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The first material as this renderer's own copy, made on first use, so that changing it
    // changes this renderer only. Never nullptr.
    Material* material();

    // The mesh drawn (from the MeshFilter; a skinned renderer may hold its own).
    virtual Mesh* mesh() const;
    bool GetWorldBounds(Vector3& min, Vector3& max) const override;
    void Reflect(FieldVisitor& v) override;

private:
    mutable Ref<MeshFilter> filter_;
    bool ownsFirstMaterial_ = false;
};

}  // namespace qf
