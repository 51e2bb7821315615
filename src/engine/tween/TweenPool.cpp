#include "engine/tween/TweenPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include <cmath>
#include <deque>
#include <vector>

namespace qf {
namespace {

struct Pool {
    std::deque<TweenRecord> slots;
    std::vector<uint32_t> order;  // slots in creation order; dead ones are swept after an update pass
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
    size_t dead = 0;  // dead entries still listed in `order`
    bool updating = false;
};

Pool& P() {
    static Pool pool;
    return pool;
}

bool Same(HandleTable::Handle a, HandleTable::Handle b) {
    return a.index == b.index && a.generation == b.generation;
}

// Only for the transform properties, whose target is always a Transform.
Transform* TransformOf(const TweenRecord& r) { return static_cast<Transform*>(HandleTable::Get(r.target)); }

Vector4 ReadValue(const TweenRecord& r) {
    if (r.property == TweenProperty::None) return Vector4(0.0f);
    if (r.property == TweenProperty::Custom) return r.get ? r.get() : Vector4(0.0f);
    Transform* t = TransformOf(r);
    switch (r.property) {
        case TweenProperty::None:
        case TweenProperty::Custom: return Vector4(0.0f);
        case TweenProperty::Position:
        case TweenProperty::Jump: return t ? Vector4(t->position(), 0.0f) : Vector4(0.0f);
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalJump: return t ? Vector4(t->localPosition(), 0.0f) : Vector4(0.0f);
        case TweenProperty::Rotation: return t ? Vector4(t->eulerAngles(), 0.0f) : Vector4(0.0f);
        case TweenProperty::LocalRotation: return t ? Vector4(t->localEulerAngles(), 0.0f) : Vector4(0.0f);
        case TweenProperty::LocalScale: return t ? Vector4(t->localScale(), 0.0f) : Vector4(0.0f);
    }
    return Vector4(0.0f);
}

bool IsRotation(const TweenRecord& r) {
    return r.property == TweenProperty::Rotation || r.property == TweenProperty::LocalRotation;
}

// Reads the start value and works out the change; runs when the delay is over.
void Begin(TweenRecord& r) {
    r.started = true;
    r.start = ReadValue(r);
    if (IsRotation(r)) {
        Transform* t = TransformOf(r);
        if (t) r.startRotation = r.property == TweenProperty::Rotation ? t->rotation() : t->localRotation();
        if (r.rotateMode == RotateMode::LocalAxisAdd) return;  // `end` is the amount added
    }
    for (int i = 0; i < 4; ++i) {
        if (!(r.axes & (1u << i))) continue;
        if (r.relative) r.end[i] += r.start[i];
        r.change[i] = IsRotation(r) && r.rotateMode == RotateMode::Fast ? math::DeltaAngle(r.start[i], r.end[i])
                                                                         : r.end[i] - r.start[i];
    }
}

// Writes the value at `eased` progress; `raw` is the un-eased time fraction of the cycle (the jump
// hops follow time, not the ease).
void Write(TweenRecord& r, float eased, float raw) {
    if (r.property == TweenProperty::None) return;
    if (r.property == TweenProperty::Custom) {
        if (r.set) r.set(r.start + r.change * eased);
        return;
    }
    Transform* t = TransformOf(r);
    if (!t) return;
    if (IsRotation(r) && r.rotateMode == RotateMode::LocalAxisAdd) {
        const Quaternion q = r.startRotation * math::Euler(Vector3(r.end) * eased);
        if (r.property == TweenProperty::Rotation) t->SetRotation(q);
        else t->SetLocalRotation(q);
        return;
    }
    // Only a one-axis tween needs the current value (the other axes belong to someone else).
    // Rotations start from `start`, as the Euler read-back may differ from what was written.
    Vector3 v = (r.axes & 7u) == 7u || IsRotation(r) ? Vector3(r.start) : Vector3(ReadValue(r));
    for (int i = 0; i < 3; ++i)
        if (r.axes & (1u << i)) v[i] = r.start[i] + r.change[i] * eased;
    if ((r.property == TweenProperty::Jump || r.property == TweenProperty::LocalJump) && raw > 0.0f && raw < 1.0f) {
        // Outside (0, 1) the hop is exactly 0 (sin of a float multiple of pi is not), so it lands on the end.
        constexpr float kPi = 3.14159265358979323846f;
        v.y += r.jumpPower * std::fabs(std::sin(kPi * static_cast<float>(r.numJumps) * raw));
    }
    switch (r.property) {
        case TweenProperty::Position:
        case TweenProperty::Jump: t->SetPosition(v); break;
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalJump: t->SetLocalPosition(v); break;
        case TweenProperty::Rotation: t->SetEulerAngles(v); break;
        case TweenProperty::LocalRotation: t->SetLocalEulerAngles(v); break;
        case TweenProperty::LocalScale: t->SetLocalScale(v); break;
        default: break;
    }
}

void MarkDead(TweenRecord& r) {
    Pool& p = P();
    r.alive = false;
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    --p.live;
    ++p.dead;
}

// The state at the end of the last cycle (one cycle for endless loops).
void WriteFinal(TweenRecord& r) {
    const bool backAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    const float f = backAtStart ? 0.0f : 1.0f;
    Write(r, f, f);
}

void Finish(TweenRecord& r) {
    MarkDead(r);
    // Moved out first: the action may kill or create tweens, and must outlive any reset of the slot.
    std::function<void()> action = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (action) action();
}

// Advances one live, started tween to its current time.
void Step(TweenRecord& r) {
    const float played = r.time - r.delay;
    const bool endless = r.loops < 0;
    if (r.duration <= 0.0f || (!endless && played >= r.duration * static_cast<float>(r.loops))) {
        WriteFinal(r);
        if (r.alive) Finish(r);
        return;
    }
    float cycle = std::floor(played / r.duration);
    float raw = (played - cycle * r.duration) / r.duration;
    if (raw >= 1.0f) {  // rounding at a cycle boundary
        raw = 0.0f;
        cycle += 1.0f;
    }
    if (r.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0f) == 1.0f) raw = 1.0f - raw;
    Write(r, Evaluate(r.ease, raw), raw);
}

// Drops the dead entries from the update order and recycles their slots. Runs only at the end of an
// update pass, when no callback of a dead slot can still be running.
void Sweep() {
    Pool& p = P();
    if (p.dead == 0) return;
    size_t w = 0;
    for (size_t i = 0; i < p.order.size(); ++i) {
        const uint32_t index = p.order[i];
        TweenRecord& r = p.slots[index];
        if (r.alive) {
            p.order[w++] = index;
            continue;
        }
        r.get = nullptr;
        r.set = nullptr;
        r.onComplete = nullptr;
        p.freeSlots.push_back(index);
    }
    p.order.resize(w);
    p.dead = 0;
}

bool MatchesTarget(const TweenRecord& r, const Object* target) {
    if (!r.alive || !r.hasTarget || !target) return false;
    return Same(r.target, target->handle()) || Same(r.owner, target->handle());
}

}  // namespace

TweenHandle TweenPool::Add(TweenProperty property, Object* target, float duration, TweenRecord*& record) {
    Pool& p = P();
    uint32_t index;
    if (!p.freeSlots.empty()) {
        index = p.freeSlots.back();
        p.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(p.slots.size());
        p.slots.emplace_back();
    }
    TweenRecord& r = p.slots[index];
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.alive = true;
    r.property = property;
    r.duration = duration > 0.0f ? duration : 0.0f;
    if (target) {
        r.hasTarget = true;
        r.target = target->handle();
        if (const auto* c = dynamic_cast<const Component*>(target); c && c->gameObject())
            r.owner = c->gameObject()->handle();
    }
    p.order.push_back(index);
    ++p.live;
    record = &r;
    return TweenHandle(index, generation);
}

TweenRecord* TweenPool::Resolve(const TweenHandle& h) {
    Pool& p = P();
    if (h.index_ >= p.slots.size()) return nullptr;
    TweenRecord& r = p.slots[h.index_];
    return r.alive && r.generation == h.generation_ ? &r : nullptr;
}

bool TweenPool::TargetAlive(const TweenRecord& r) { return !r.hasTarget || HandleTable::Get(r.target) != nullptr; }

void TweenPool::Update(float scaledDelta, float unscaledDelta) {
    Pool& p = P();
    if (p.updating) return;  // called from inside a tween's callback
    p.updating = true;
    // Tweens created during this pass wait for the next one.
    const size_t n = p.order.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = p.slots[p.order[i]];
        if (!r.alive || r.paused) continue;
        if (!TargetAlive(r)) {
            MarkDead(r);  // the target was destroyed: stop silently
            continue;
        }
        r.time += r.ignoreTimeScale ? unscaledDelta : scaledDelta;
        if (!r.started) {
            if (r.time < r.delay) continue;
            Begin(r);
            if (!r.alive) continue;
        }
        Step(r);
    }
    p.updating = false;
    Sweep();
}

void TweenPool::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    if (!complete || !TargetAlive(r)) {
        MarkDead(r);
        return;
    }
    if (!r.started) Begin(r);
    if (!r.alive) return;
    WriteFinal(r);
    if (r.alive) Finish(r);
}

int TweenPool::KillTarget(const Object* target, bool complete) {
    Pool& p = P();
    if (!target) return 0;
    const HandleTable::Handle h = target->handle();
    int count = 0;
    const size_t n = p.order.size();  // completions may add tweens; those are not this call's
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = p.slots[p.order[i]];
        if (!r.alive || !r.hasTarget || !(Same(r.target, h) || Same(r.owner, h))) continue;
        Kill(r, complete);
        ++count;
    }
    return count;
}

int TweenPool::PauseTarget(const Object* target, bool paused) {
    Pool& p = P();
    int count = 0;
    for (uint32_t index : p.order) {
        TweenRecord& r = p.slots[index];
        if (!MatchesTarget(r, target)) continue;
        r.paused = paused;
        ++count;
    }
    return count;
}

void TweenPool::KillAll() {
    Pool& p = P();
    for (uint32_t index : p.order) {
        TweenRecord& r = p.slots[index];
        if (r.alive) MarkDead(r);
    }
}

size_t TweenPool::ActiveCount() { return P().live; }

}  // namespace qf
