/*
 * Resolves the handle to its pool record on each call and reads or edits that record directly.
 * Setters return the handle itself, so calls chain even on a dead one. Delay and relative are
 * frozen once the tween has started, while the other options can still change midway.
 */
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPool.h"
#include <cmath>

namespace qf {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = TweenPool::Resolve(*this)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Step subtracts the delay from the running time, so changing it after the start would make
    // the tween jump.
    if (TweenRecord* r = TweenPool::Resolve(*this); r && !r->started) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = TweenPool::Resolve(*this)) {
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    // After the start, Begin has already added the start value to the end.
    if (TweenRecord* r = TweenPool::Resolve(*this); r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (TweenRecord* r = TweenPool::Resolve(*this)) r->onComplete = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (TweenRecord* r = TweenPool::Resolve(*this)) r->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (TweenRecord* r = TweenPool::Resolve(*this)) TweenPool::Kill(*r, complete);
}

void TweenHandle::Pause() {
    if (TweenRecord* r = TweenPool::Resolve(*this)) r->paused = true;
}

void TweenHandle::Play() {
    if (TweenRecord* r = TweenPool::Resolve(*this)) r->paused = false;
}

bool TweenHandle::IsActive() const {
    const TweenRecord* r = TweenPool::Resolve(*this);
    // A destroyed target leaves the slot alive until the next update pass, hence the second test.
    return r && TweenPool::TargetAlive(*r);
}

bool TweenHandle::IsPlaying() const { return IsActive() && !TweenPool::Resolve(*this)->paused; }

float TweenHandle::Elapsed() const {
    const TweenRecord* r = TweenPool::Resolve(*this);
    if (!r || !r->started || r->duration <= 0.0f) return 0.0f;
    const float played = r->time - r->delay;
    // Duration 2, delay 1 and time 6 give 5 played, less 2 full cycles: 1.
    return played - std::floor(played / r->duration) * r->duration;
}

float TweenHandle::Duration() const {
    const TweenRecord* r = TweenPool::Resolve(*this);
    return r ? r->duration : 0.0f;
}

}  // namespace qf
