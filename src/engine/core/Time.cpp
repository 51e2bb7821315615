/*
 * Advances the static game clocks once per frame: a 2 s stall counts as 1/3 s, and timeScale slows
 * only the scaled clock.
 */
#include "engine/core/Time.h"
#include <algorithm>

namespace qf {

void Time::BeginFrame(float realSeconds) {
    unscaledDelta_ = std::clamp(realSeconds, 0.0f, kMaxDeltaTime);
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0.0f;
    timeScale_ = 1.0f;
    time_ = unscaledTime_ = 0.0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
}

}  // namespace qf
