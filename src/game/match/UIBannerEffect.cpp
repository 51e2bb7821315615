/*
 * Plays a list of banner parts on independent timers. Start hides every part and schedules Play
 * for each, and Play chains the pop-in, the hold and the fade as tweens on the part's scale and
 * opacity.
 */
#include "game/match/UIBannerEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/UIWidgets.h"

namespace qf {

QF_REGISTER_COMPONENT(UIBannerEffect);

void UIBannerEffect::Start() {
    for (const BannerStep& step : steps) {
        GameObject* target = step.target.get();
        if (!target) continue;
        // Hidden at once, not when its delay ends, so a late part does not show at full size while
        // it waits.
        target->transform()->SetLocalScale(Vector3(0));
        if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = 0;
        Timers::After(this, step.delay, [this, step] { Play(step); });
    }
}

void UIBannerEffect::Play(const BannerStep& step) {
    GameObject* target = step.target.get();
    if (!target) return;
    Transform* t = target->transform();
    CanvasGroup* group = target->GetComponent<CanvasGroup>();
    if (group) group->alpha = 1;
    // 65% of popTime goes to growing past the size and the rest to settling back: 0.35 s splits
    // into 0.2275 s and 0.1225 s.
    const float grow = step.popTime * 0.65f;
    const float settle = step.popTime - grow;
    Tweens::Scale(t, step.overshoot, grow).SetEase(Ease::OutQuad).OnComplete([t, settle] {
        Tweens::Scale(t, 1.0f, settle).SetEase(Ease::InOutSine);
    });
    if (step.fadeTime <= 0) return;
    // Counted from the start of Play: with the defaults the fade begins at 0.35 + 1.0 = 1.35 s and
    // ends at 1.65 s.
    const float fadeAt = step.popTime + step.hold;
    Tweens::Scale(t, BannerStep::kFadeGrowth, step.fadeTime).SetDelay(fadeAt);
    if (group) UIWidgets::FadeTo(group, 0.0f, step.fadeTime).SetDelay(fadeAt);
}

void UIBannerEffect::Reflect(FieldVisitor& v) { v.Field("steps", steps); }

}  // namespace qf
