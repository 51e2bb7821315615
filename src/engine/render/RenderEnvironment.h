#pragma once
// Scene-file access to RenderSettings: applies its values while enabled.
//     {"type": "RenderEnvironment", "skybox": "SkyDay", "ambientLight": "#6a6a78", "fog": true}
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"
#include <memory>

namespace qf {

class RenderEnvironment : public Component {
    QF_COMPONENT(RenderEnvironment)
public:
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.55f, 0.6f, 1.0f};
    float fogStartDistance = 50.0f;
    float fogEndDistance = 600.0f;

    void Reflect(FieldVisitor& v) override;
    // Copies the values into RenderSettings (also done when enabled).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

}  // namespace qf
