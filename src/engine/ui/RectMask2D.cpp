/*
 * While enabled, adds one to the clip count of the object's RectTransform; a count, unlike a flag,
 * can be shared with a Mask.
 */
#include "engine/ui/RectMask2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void RectMask2D::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) ++rt->clipCount_;
}

void RectMask2D::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->clipCount_ > 0) --rt->clipCount_;
}

QF_REGISTER_COMPONENT(RectMask2D);

}  // namespace qf
