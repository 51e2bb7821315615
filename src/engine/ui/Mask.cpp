/*
 * While enabled, counts as one clip on the object's RectTransform and leaves a pointer there,
 * through which drawsOwnGraphic reads showMaskGraphic.
 */
#include "engine/ui/Mask.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void Mask::Reflect(FieldVisitor& v) { v.Field("showMaskGraphic", showMaskGraphic); }

void Mask::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        ++rt->clipCount_;
        rt->mask_ = this;
    }
}

void Mask::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        if (rt->clipCount_ > 0) --rt->clipCount_;
        // Another Mask may have taken the slot since; its pointer must stay.
        if (rt->mask_ == this) rt->mask_ = nullptr;
    }
}

QF_REGISTER_COMPONENT(Mask);

}  // namespace qf
