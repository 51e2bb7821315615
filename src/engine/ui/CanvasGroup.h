#pragma once
// Settings shared by a whole subtree of widgets: alpha multiplies every graphic below (nested
// groups multiply), interactable false makes every button and field below inert, blocksRaycasts
// false lets the pointer pass through everything below. ignoreParentGroups starts afresh here.
// An alpha of 0, or a fade toward 0 under way, also lets the pointer through (unless a graphic below
// sets raycastWhenInvisible).
#include "engine/core/Component.h"
#include "engine/ui/FadeOutMark.h"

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

    // A fade toward transparency is lowering the alpha (UITweens notes it).
    void NoteFadingOut() { fadeOut_.Note(); }
    bool IsFadingOut() const { return fadeOut_.active(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FadeOutMark fadeOut_;
};

}  // namespace qf
