#pragma once
// On a camera's object: that camera draws this sky instead of RenderSettings::skybox.
#include "engine/core/Component.h"
#include <memory>

namespace qf {

class Material;

class Skybox : public Component {
    QF_COMPONENT(Skybox)
public:
    std::shared_ptr<Material> material;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace qf
