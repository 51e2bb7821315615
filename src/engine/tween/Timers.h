#pragma once
// One-shot timers on game time, bound to a target object: a timer is dropped silently when its
// target is destroyed and is killed by Tweens::Kill(target). The action runs on the main thread.
#include "engine/tween/TweenHandle.h"
#include <functional>

namespace qf {

class Object;

class Timers {
public:
    static TweenHandle After(Object* target, float seconds, std::function<void()> action);
};

}  // namespace qf
