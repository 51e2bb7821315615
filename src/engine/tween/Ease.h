#pragma once
// The standard easing curves. Evaluate maps the time fraction t in [0, 1] to the progress of the
// value: 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
namespace qf {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,  // OutQuad is the kit's default
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace qf
