#pragma once
// The scene's sun: the first enabled directional light lights every lit surface along its forward
// axis, on top of RenderSettings::ambientLight.
//
// A light with `ownCamera` set is that camera's own lamp instead: it lights only what that camera
// draws (a model preview that must look the same wherever it is shown) and is never the sun.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qf {

class Camera;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };  // only directional lights shade

class Light : public Component {
    QF_COMPONENT(Light)
public:
    ~Light() override;
    LightType type = LightType::Directional;  // "lightType" in scene files ("type" names the component)
    Color color = Color::White();
    float intensity = 1.0f;
    Ref<Camera> ownCamera;  // set: lights only this camera's picture

    void Reflect(FieldVisitor& v) override;
    // The light that shades the world now; nullptr when there is none.
    static Light* main();
    // The light of `camera`'s picture: its own lamp when it has one, else the sun.
    static Light* ForCamera(const Camera& camera);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
