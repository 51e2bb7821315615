#pragma once
// The scene's sun: the first enabled directional light lights every lit surface along its forward
// axis, on top of RenderSettings::ambientLight.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace qf {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };  // only directional lights shade

class Light : public Component {
    QF_COMPONENT(Light)
public:
    ~Light() override;
    LightType type = LightType::Directional;  // "lightType" in scene files ("type" names the component)
    Color color = Color::White();
    float intensity = 1.0f;

    void Reflect(FieldVisitor& v) override;
    // The light that shades the world now; nullptr when there is none.
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
