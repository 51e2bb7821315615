#pragma once
// Internal: the slots of every tween and timer, their per-frame step and their lookup by handle or
// target. Slots live in a deque (stable addresses while callbacks add tweens) and are recycled
// through a free list; a killed slot is only recycled after the update pass, so nothing a
// callback still runs on is ever reset under it.
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"
#include <cstddef>

namespace qf {

class Object;

class TweenPool {
public:
    // A fresh live slot bound to `target` (may be null), with default options.
    static TweenHandle Add(TweenProperty property, Object* target, float duration, TweenRecord*& record);
    // nullptr for a dead handle.
    static TweenRecord* Resolve(const TweenHandle& handle);

    static void Update(float scaledDelta, float unscaledDelta);
    static void Kill(TweenRecord& record, bool complete);
    static bool TargetAlive(const TweenRecord& record);

    static int KillTarget(const Object* target, bool complete);
    static int PauseTarget(const Object* target, bool paused);
    static void KillAll();
    static size_t ActiveCount();
};

}  // namespace qf
