/*
 * Builds each burst out of short-lived image widgets that are moved, scaled, turned and faded by
 * tweens, then destroyed. Start fires the first burst, and a looping effect schedules the next one
 * from inside Burst. The burst counter shifts the jitter table and turns the whole ring, so
 * successive bursts differ yet repeat identically on every run.
 */
#include "game/match/UIBurstEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "game/match/UIWidgets.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(UIBurstEffect);

void UIBurstEffect::Start() { Burst(); }

void UIBurstEffect::Burst() {
    Scene* scene = gameObject()->scene();
    // Keeps the division below from meeting a zero count; it also ends a loop, as the next burst
    // is scheduled only at the end.
    if (!scene || count <= 0) return;
    static constexpr float kJitter[] = {0.0f, 0.35f, -0.2f, 0.15f, -0.4f, 0.25f, -0.1f};
    const float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const int k = (i + bursts_) % 7;
        // With 10 pieces the step is 36 degrees, so piece 1 of the first burst flies at (1 + 0.35)
        // * 36 = 48.6 degrees. Each later burst is turned 17 degrees further.
        const float angle = (static_cast<float>(i) + kJitter[k]) * step + static_cast<float>(bursts_) * 17.0f;
        // The largest jitter is 0.4, so the reach stays between 75% and 100% of distance. Piece 0
        // of the first burst uses 0.15 and gets 84.375%, or 151.875 of 180.
        const float reach = distance * (0.75f + 0.25f * std::fabs(kJitter[(k + 3) % 7]) / 0.4f);
        GameObject* piece = UI::CreateWidget(*scene, "Piece", transform());
        if (RectTransform* rt = UI::RectOf(piece)) rt->SetSizeDelta(size);
        Image* image = piece->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        image->raycastTarget = false;
        Transform* t = piece->transform();
        t->SetLocalScale(Vector3(0.6f));
        const float rad = angle * math::kDeg2Rad;
        Tweens::LocalMove(t, {std::cos(rad) * reach, std::sin(rad) * reach, 0}, duration).SetEase(Ease::OutCubic);
        Tweens::Scale(t, 1.0f, duration * 0.4f);
        Tweens::LocalRotate(t, {0, 0, spin}, duration, RotateMode::FastBeyond360).SetEase(Ease::Linear);
        // The fade fills the second half of the flight and ends just as the piece is destroyed.
        UIWidgets::FadeTo(image, 0.0f, duration * 0.5f).SetDelay(duration * 0.5f);
        Destroy(piece, duration);
    }
    ++bursts_;
    if (loop) Timers::After(this, interval, [this] { Burst(); });
}

void UIBurstEffect::Reflect(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("count", count);
    v.Field("distance", distance);
    v.Field("duration", duration);
    v.Field("size", size);
    v.Field("spin", spin);
    v.Field("loop", loop);
    v.Field("interval", interval);
}

}  // namespace qf
