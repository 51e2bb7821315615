/*
 * Combines group settings by walking from a transform up to the root through the group link on
 * each RectTransform. Enabling a group sets that link and disabling it clears it, so disabled
 * groups have no effect.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {
namespace {
// The group that ignores its parents is still visited before the walk stops, so its own values
// count. Alpha 0.5 inside 0.8 gives 0.4, or 0.5 if the inner group ignores its parents.
template <class Fn>
void ForEachGroup(const Transform* t, Fn&& fn) {
    for (; t; t = t->parent()) {
        auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) continue;
        if (CanvasGroup* g = rt->canvasGroup()) {
            fn(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->canvasGroup_ = this;
}

void CanvasGroup::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->canvasGroup_ == this) rt->canvasGroup_ = nullptr;
}

float CanvasGroup::AlphaAt(const Transform* t) {
    float a = 1.0f;
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
    bool yes = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* t) {
    bool yes = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

QF_REGISTER_COMPONENT(CanvasGroup);

}  // namespace qf
