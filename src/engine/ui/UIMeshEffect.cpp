#include "engine/ui/UIMeshEffect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qf {

// The rect counts its enabled effects, so graphics without any skip looking for them.
void UIMeshEffect::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) ++rt->meshEffects_;
}

void UIMeshEffect::OnDisable() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform()); rt && rt->meshEffects_ > 0) --rt->meshEffects_;
}

}  // namespace qf
