#pragma once
// The tween kit: values animated over game time, one update per frame on the main thread.
//
//   Tweens::LocalMoveY(transform(), 2.0f, 0.5f);                      // out-quad by default
//   Tweens::LocalRotate(t, {0, 720, 0}, 3.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
//   Tweens::Scale(t, 1.2f, 0.3f).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Jump(t, landing, 1.5f, 3, 2.0f).OnComplete([this] { Land(); });
//   Tweens::To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 1.0f)
//       .SetDelay(2.0f);
//   Tweens::Kill(gameObject());        // every tween of the object and of its components
//   Timers::After(this, 1.5f, [this] { Next(); });
//
// A tween belongs to a target object: it stops silently when the target is destroyed, and
// Kill / Pause / Resume by target reach it. Its start value is read when it starts (after its delay),
// and it runs on scaled time unless SetUpdate(true). The kit updates once per frame, after the
// scene's Update: a tween made during a frame advances by that frame's deltaTime, one made inside a
// tween callback from the next frame on. Creating or killing tweens inside callbacks is safe.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Timers.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include <cstddef>
#include <functional>

namespace qf {

class Object;
class Transform;

class Tweens {
public:
    // Any value through a getter and a setter; `target` (may be null) owns the tween.
    static TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                          float duration);
    static TweenHandle To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                          Vector2 end, float duration);
    static TweenHandle To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                          Vector3 end, float duration);
    static TweenHandle To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                          float duration);

    // World position, whole or one axis (the other axes stay free for other tweens).
    static TweenHandle Move(Transform* t, Vector3 end, float duration);
    static TweenHandle MoveX(Transform* t, float end, float duration);
    static TweenHandle MoveY(Transform* t, float end, float duration);
    static TweenHandle MoveZ(Transform* t, float end, float duration);
    static TweenHandle LocalMove(Transform* t, Vector3 end, float duration);
    static TweenHandle LocalMoveX(Transform* t, float end, float duration);
    static TweenHandle LocalMoveY(Transform* t, float end, float duration);
    static TweenHandle LocalMoveZ(Transform* t, float end, float duration);

    // Euler angles in degrees.
    static TweenHandle LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

    // Local scale.
    static TweenHandle Scale(Transform* t, Vector3 end, float duration);
    static TweenHandle Scale(Transform* t, float uniform, float duration);
    static TweenHandle ScaleX(Transform* t, float end, float duration);
    static TweenHandle ScaleY(Transform* t, float end, float duration);
    static TweenHandle ScaleZ(Transform* t, float end, float duration);

    // Moves to `end` (with the ease) while making `numJumps` hops of height `jumpPower` (in time,
    // not eased) and lands exactly on `end`.
    static TweenHandle Jump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
    static TweenHandle LocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);

    // Only waits; act on its completion.
    static TweenHandle Delay(Object* target, float seconds);

    // Every tween and timer of `target`; a GameObject also matches those of its components.
    // Return how many were reached.
    static int Kill(Object* target, bool complete = false);
    static int Pause(Object* target);
    static int Resume(Object* target);
    static void KillAll();
    static size_t ActiveCount();

    // Advances every tween; the frame loop calls it once per frame after the scene's Update.
    static void Update(float scaledDelta, float unscaledDelta);
};

}  // namespace qf
