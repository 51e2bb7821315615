#pragma once
// Holds the mesh a MeshRenderer on the same object draws: a named Mesh asset, or one built from a
// primitive description (see PrimitiveShape.h). A scene file gives either:
//     {"type": "MeshFilter", "shape": {"type": "box", "size": [2, 0.2, 2]}}
//     {"type": "MeshFilter", "mesh": "BowLimb"}
#include "engine/core/Component.h"
#include "engine/render/PrimitiveShape.h"
#include <memory>

namespace qf {

class MeshFilter : public Component {
    QF_COMPONENT(MeshFilter)
public:
    std::shared_ptr<Mesh> mesh;

    const PrimitiveShape& shape() const { return shape_; }
    // Builds (or shares) the mesh of this description.
    void SetShape(const PrimitiveShape& shape);
    void SetMesh(std::shared_ptr<Mesh> m) {
        mesh = std::move(m);
        shape_ = {};
    }

    void Reflect(FieldVisitor& v) override;

private:
    PrimitiveShape shape_;
};

}  // namespace qf
