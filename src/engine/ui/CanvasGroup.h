#pragma once
// Settings shared by a whole subtree of widgets: alpha multiplies every graphic below (nested
// groups multiply), interactable false makes every button and field below inert, blocksRaycasts
// false lets the pointer pass through everything below. ignoreParentGroups starts afresh here.
// An alpha of 0 hides the widgets but they still catch the pointer unless blocksRaycasts is false.
#include "engine/core/Component.h"

namespace qf {

class Transform;

class CanvasGroup : public Component {
    QF_COMPONENT(CanvasGroup)
public:
    void Reflect(FieldVisitor& v) override;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on `t` and above it say, combined.
    static float AlphaAt(const Transform* t);
    static bool InteractableAt(const Transform* t);
    static bool BlocksRaycastsAt(const Transform* t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qf
