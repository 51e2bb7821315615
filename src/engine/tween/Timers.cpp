/*
 * Builds a timer from a delay tween, storing the action as its completion.
 */
#include "engine/tween/Timers.h"
#include "engine/tween/Tweens.h"

namespace qf {

TweenHandle Timers::After(Object* target, float seconds, std::function<void()> action) {
    return Tweens::Delay(target, seconds).OnComplete(std::move(action));
}

}  // namespace qf
