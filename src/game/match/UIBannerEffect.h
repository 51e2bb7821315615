#pragma once
// A UI effect that shows its parts one after another: each part pops in (from nothing, past its
// size and back), stays, then fades out while growing a little. Used by the match banners
// ("ready_go", "finish", "time_up", "youareDead"). A part's opacity is its CanvasGroup's, when it
// has one.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include <vector>

namespace qf {

class GameObject;

struct BannerStep {
    static constexpr float kFadeGrowth = 1.15f;  // the scale a part grows to while it fades out

    Ref<GameObject> target;
    float delay = 0;       // seconds after the effect starts
    float popTime = 0.35f; // growing in
    float hold = 1.0f;     // fully shown
    float fadeTime = 0.3f; // fading out; 0 keeps the part until the effect is destroyed
    float overshoot = 1.2f;

    // The largest scale the part reaches: past its size while popping in, or while fading out.
    float PeakScale() const {
        float peak = overshoot > 1.0f ? overshoot : 1.0f;
        if (fadeTime > 0 && kFadeGrowth > peak) peak = kFadeGrowth;
        return peak;
    }

    void Reflect(FieldVisitor& v) {
        v.Field("target", target);
        v.Field("delay", delay);
        v.Field("popTime", popTime);
        v.Field("hold", hold);
        v.Field("fadeTime", fadeTime);
        v.Field("overshoot", overshoot);
    }
};

class UIBannerEffect : public Component {
    QF_COMPONENT(UIBannerEffect)
public:
    std::vector<BannerStep> steps;

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void Play(const BannerStep& step);
};

}  // namespace qf
