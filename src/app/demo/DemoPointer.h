#pragma once
// The demo's mouse: a ray from Camera::main() through the pointer picks the nearest collider on
// `layerMask`; its object is lit in `highlightColor` until the pointer leaves it, and a click on it
// plays the ClickPlay found on it or its parents. `hovered` names what the pointer is over.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

namespace qf {

class MeshRenderer;

class DemoPointer : public Component {
    QF_COMPONENT(DemoPointer)
public:
    Color highlightColor{1.0f, 0.8f, 0.1f, 1.0f};
    int layerMask = 1 << 8;
    float maxDistance = 200.0f;
    std::string hovered;  // the name of the object under the pointer; "" over nothing
    int clicks = 0;       // clicks that reached a ClickPlay

    GameObject* hoveredObject() const { return target_.get(); }
    void Reflect(FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    GameObject* Pick() const;
    void Hover(GameObject* target);

    Ref<GameObject> target_;
    Ref<MeshRenderer> lit_;
    Color litColor_;  // the lit renderer's own colour, given back when the pointer leaves
};

}  // namespace qf
