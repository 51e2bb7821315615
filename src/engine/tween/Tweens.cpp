/*
 * Turns each animation request into a pool record: a property to write, a mask of animated
 * components and an end value packed into a Vector4. No animated value is read or written while a
 * tween is being built; the pool does that in a later update pass, so options can still be chained
 * onto the returned handle. Typed getters and setters are wrapped to speak Vector4, which lets one
 * record layout serve floats, vectors and colors. A frame system registered at the bottom drives
 * the pool.
 */
#include "engine/tween/Tweens.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"

namespace qf {
namespace {

// Bit i stands for component i, as Begin and Write test it; kAll adds w, which carries a color's
// alpha.
constexpr uint8_t kX = 1, kY = 2, kZ = 4, kXYZ = 7, kAll = 15;

TweenHandle Add(TweenProperty property, Object* target, float duration, uint8_t axes, Vector4 end) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenPool::Add(property, target, duration, r);
    r->axes = axes;
    r->end = end;
    return h;
}

// The pool calls the getter once, when the tween begins, and then hands the setter start + change
// * eased on each step. Changes made to the value elsewhere in the meantime are overwritten.
TweenHandle AddCustom(Object* target, uint8_t axes, Vector4 end, float duration, std::function<Vector4()> get,
                      std::function<void(const Vector4&)> set) {
    TweenRecord* r = nullptr;
    TweenHandle h = TweenPool::Add(TweenProperty::Custom, target, duration, r);
    r->axes = axes;
    r->end = end;
    r->get = std::move(get);
    r->set = std::move(set);
    return h;
}

Vector4 V(Vector3 v) { return Vector4(v, 0.0f); }
// Axis(1, 2) gives (0, 2, 0, 0); the zeros are never used as end values because the mask leaves
// those components out.
Vector4 Axis(int i, float value) {
    Vector4 v(0.0f);
    v[i] = value;
    return v;
}
Vector4 FromColor(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }

}  // namespace

TweenHandle Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    // A null getter makes the tween start from 0, and a null setter makes it run without writing.
    return AddCustom(
        target, kX, Axis(0, end), duration, [get = std::move(get)] { return Vector4(get ? get() : 0.0f, 0, 0, 0); },
        [set = std::move(set)](const Vector4& v) {
            if (set) set(v.x);
        });
}

TweenHandle Tweens::To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                       float duration) {
    return AddCustom(
        target, kX | kY, Vector4(end, 0, 0), duration,
        [get = std::move(get)] { return get ? Vector4(get(), 0, 0) : Vector4(0.0f); },
        [set = std::move(set)](const Vector4& v) {
            if (set) set(Vector2(v));
        });
}

TweenHandle Tweens::To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float duration) {
    return AddCustom(
        target, kXYZ, V(end), duration, [get = std::move(get)] { return get ? V(get()) : Vector4(0.0f); },
        [set = std::move(set)](const Vector4& v) {
            if (set) set(Vector3(v));
        });
}

TweenHandle Tweens::To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    // Each channel, alpha included, is interpolated on its own, so an overshooting ease can carry
    // a channel past its end value.
    return AddCustom(
        target, kAll, FromColor(end), duration,
        [get = std::move(get)] { return get ? FromColor(get()) : Vector4(0.0f); },
        [set = std::move(set)](const Vector4& v) {
            if (set) set(Color(v.x, v.y, v.z, v.w));
        });
}

TweenHandle Tweens::Move(Transform* t, Vector3 end, float d) { return Add(TweenProperty::Position, t, d, kXYZ, V(end)); }
// Write rereads the position on each step and replaces only x. If a whole Move runs on the same
// transform, the tween created later writes last in the pass and wins on x.
TweenHandle Tweens::MoveX(Transform* t, float end, float d) { return Add(TweenProperty::Position, t, d, kX, Axis(0, end)); }
TweenHandle Tweens::MoveY(Transform* t, float end, float d) { return Add(TweenProperty::Position, t, d, kY, Axis(1, end)); }
TweenHandle Tweens::MoveZ(Transform* t, float end, float d) { return Add(TweenProperty::Position, t, d, kZ, Axis(2, end)); }

TweenHandle Tweens::LocalMove(Transform* t, Vector3 end, float d) {
    return Add(TweenProperty::LocalPosition, t, d, kXYZ, V(end));
}
TweenHandle Tweens::LocalMoveX(Transform* t, float end, float d) {
    return Add(TweenProperty::LocalPosition, t, d, kX, Axis(0, end));
}
TweenHandle Tweens::LocalMoveY(Transform* t, float end, float d) {
    return Add(TweenProperty::LocalPosition, t, d, kY, Axis(1, end));
}
TweenHandle Tweens::LocalMoveZ(Transform* t, float end, float d) {
    return Add(TweenProperty::LocalPosition, t, d, kZ, Axis(2, end));
}

TweenHandle Tweens::LocalRotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    TweenHandle h = Add(TweenProperty::LocalRotation, t, d, kXYZ, V(endEuler));
    // Setting the mode after Add is early enough, since Begin is the first to read it. From 350 to
    // 10 degrees, Fast turns +20 while FastBeyond360 turns -340.
    if (TweenRecord* r = TweenPool::Resolve(h)) r->rotateMode = mode;
    return h;
}

TweenHandle Tweens::Rotate(Transform* t, Vector3 endEuler, float d, RotateMode mode) {
    TweenHandle h = Add(TweenProperty::Rotation, t, d, kXYZ, V(endEuler));
    if (TweenRecord* r = TweenPool::Resolve(h)) r->rotateMode = mode;
    return h;
}

TweenHandle Tweens::Scale(Transform* t, Vector3 end, float d) { return Add(TweenProperty::LocalScale, t, d, kXYZ, V(end)); }
TweenHandle Tweens::Scale(Transform* t, float uniform, float d) {
    return Add(TweenProperty::LocalScale, t, d, kXYZ, V(Vector3(uniform)));
}
TweenHandle Tweens::ScaleX(Transform* t, float end, float d) { return Add(TweenProperty::LocalScale, t, d, kX, Axis(0, end)); }
TweenHandle Tweens::ScaleY(Transform* t, float end, float d) { return Add(TweenProperty::LocalScale, t, d, kY, Axis(1, end)); }
TweenHandle Tweens::ScaleZ(Transform* t, float end, float d) { return Add(TweenProperty::LocalScale, t, d, kZ, Axis(2, end)); }

static TweenHandle AddJump(TweenProperty property, Transform* t, Vector3 end, float power, int numJumps, float d) {
    TweenHandle h = Add(property, t, d, kXYZ, V(end));
    if (TweenRecord* r = TweenPool::Resolve(h)) {
        r->jumpPower = power;
        // At least one hop, as 0 would flatten the sine. With 3 hops the peaks fall at 1/6, 1/2
        // and 5/6 of the time.
        r->numJumps = numJumps < 1 ? 1 : numJumps;
    }
    return h;
}

TweenHandle Tweens::Jump(Transform* t, Vector3 end, float power, int numJumps, float d) {
    return AddJump(TweenProperty::Jump, t, end, power, numJumps, d);
}
TweenHandle Tweens::LocalJump(Transform* t, Vector3 end, float power, int numJumps, float d) {
    return AddJump(TweenProperty::LocalJump, t, end, power, numJumps, d);
}

// With no property and no axes, only the duration matters. Zero or negative seconds still complete
// in an update pass, not inside this call.
TweenHandle Tweens::Delay(Object* target, float seconds) { return Add(TweenProperty::None, target, seconds, 0, Vector4(0.0f)); }

// With complete set, the completions run before this returns; tweens they create are neither
// killed nor counted.
int Tweens::Kill(Object* target, bool complete) { return TweenPool::KillTarget(target, complete); }
int Tweens::Pause(Object* target) { return TweenPool::PauseTarget(target, true); }
int Tweens::Resume(Object* target) { return TweenPool::PauseTarget(target, false); }
// Runs no completions and writes no end values.
void Tweens::KillAll() { TweenPool::KillAll(); }
// Paused and still delayed tweens count too.
size_t Tweens::ActiveCount() { return TweenPool::ActiveCount(); }
// Called from inside a tween callback it returns at once, since the pool ignores nested passes.
void Tweens::Update(float scaledDelta, float unscaledDelta) { TweenPool::Update(scaledDelta, unscaledDelta); }

namespace {
// Both deltas are passed because each record picks its own clock.
void RunTweens(Scene&) { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
}  // namespace
QF_FRAME_SYSTEM(FramePhase::AfterUpdate, 0, "tweens", RunTweens);

}  // namespace qf
