// The motion runtime of TargetAnimation: starting and stopping a program, the movement and
// rotation halves of each step, the sequencer, tracks, rocking, swaying, layer stripping and the
// death fall.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TargetServices.h"
#include "game/targets/TrackWalk.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {

constexpr float kStartDelay = 0.01f;
constexpr float kDeathFallTime = 0.25f;
// Local z at which the 丧尸 walk comes to rest.
constexpr float kZombieStopDepth = 15.0f;

// True only if both halves do nothing; AdvanceStep treats such a step as the place to turn round.
bool IsEmptyStep(Animation_Move m, Animation_Rotate r) {
    return m == Animation_Move::不移动 && r == Animation_Rotate::不旋转;
}

}  // namespace

void TargetAnimation::Start() {
    // In the editor a program runs only when AnimationPlay is called from outside.
    if (TargetServices::Get().IsEdit()) return;
    Timers::After(this, kStartDelay, [this] { AnimationPlay(); });
}

void TargetAnimation::Update() {
    if (TrueDead || Destroyed() || IsPause) return;
    // The flag is needed beside the number because a paused step 0 would leave
    // Pause_NowAnimationNumber at 0, which looks the same as nothing owed. The step that starts is
    // the one in NowAnimationNumber.
    if (pausedStepPending_ || Pause_NowAnimationNumber != 0) {
        // Both marks are cleared before ShowAnimation, which may set the flag again when it puts a
        // step off to the next frame.
        pausedStepPending_ = false;
        Pause_NowAnimationNumber = 0;
        ShowAnimation();
    }
    // Scaling by the frame time keeps the spin independent of frame rate: 90 degrees per second
    // over a 0.02 s frame turns the target 1.8 degrees.
    if (UpdateRotateSpeed != Vector3(0)) transform()->Rotate(UpdateRotateSpeed * Time::deltaTime(), Space::Self);
}

void TargetAnimation::AnimationPlay() {
    Log::Info("AnimationPlay*************000");
    // Remembers the starting x, from which the 丧尸 walk derives where it ends sideways.
    Basic_PosX = transform()->localPosition().x;
    // While a program is already playing the target may be in mid-motion, so the pose is recorded
    // only from rest.
    if (TargetServices::Get().IsEdit() && !IsPlaying) SaveInitialState();
    // Must precede ShowAnimation, which would otherwise just note the step as owed and start
    // nothing.
    IsPause = false;
    NowAnimationNumber = 0;
    IsPlaying = true;
    TrueDead = false;
    ShowAnimation();
}

void TargetAnimation::AnimationStop() {
    if (Initial_Pos == Vector3(0) && Initial_Rot == Vector3(0)) return;
    if (IsPlaying) {
        NowIsNegative = false;
        Tweens::Kill(gameObject());
        // Waits run on Ga_Wait and not on the target, so killing the target's tweens does not
        // cover them.
        if (Ga_Wait) {
            Tweens::Kill(Ga_Wait.get());
            Destroy(Ga_Wait.get());
        }
        Ga_Wait.Reset();
        waitsRunning_ = 0;
        pausedStepPending_ = false;
        Pause_NowAnimationNumber = 0;
        // A spin is applied by Update and is no tween, so it has to be cleared separately or the
        // target would keep turning after the stop.
        UpdateRotateSpeed = Vector3(0);
        // The pose is restored after the tweens are killed, so that no running tween moves the
        // target away from it again.
        transform()->SetLocalPosition(Initial_Pos);
        transform()->SetLocalEulerAngles(Initial_Rot);
    }
    IsPlaying = false;
}

// ---- steps ----------------------------------------------------------------------------------

void TargetAnimation::ShowAnimation() {
    if (Destroyed()) return;
    // A step reached during a pause is only noted; Update starts it on the first unpaused frame.
    if (IsPause) {
        Pause_NowAnimationNumber = NowAnimationNumber;
        pausedStepPending_ = true;
        return;
    }
    // A program whose steps all end at once would start steps for ever within one frame; past one
    // full pass the next step waits for the next frame.
    if (Time::frameCount() != stepFrame_) {
        stepFrame_ = Time::frameCount();
        stepsThisFrame_ = 0;
    }
    // With 3 steps the limit is 2 * 3 + 2 = 8 starts, and the ninth in the same frame is left to
    // Update. The factor of 2 leaves room for a forward and a backward pass.
    if (++stepsThisFrame_ > 2 * std::max(AnimationNumber, 1) + 2) {
        pausedStepPending_ = true;
        return;
    }
    // Two halves are now open, movement and rotation. Each must lower this count exactly once, or
    // the step either never ends or ends too early.
    OnceAniNumber = 2;
    // The step number is kept in a local because starting the movement half can already change
    // NowAnimationNumber. A number outside the program or either list starts nothing, and the
    // program rests there.
    const int n = NowAnimationNumber;
    if (n < 0 || n >= AnimationNumber || n >= static_cast<int>(AnimationList_Move.size()) ||
        n >= static_cast<int>(AnimationList_Rotate.size()))
        return;
    const Animation_Move move = AnimationList_Move[n];
    const Animation_Rotate rotate = AnimationList_Rotate[n];
    StartMoveHalf(move);
    // The movement half may have finished the step and started another already.
    if (NowAnimationNumber != n || OnceAniNumber <= 0 || Destroyed()) return;
    StartRotateHalf(rotate);
}

// Called once by each half that ends by itself. The first call takes the count from 2 to 1 and the
// step goes on; the second reaches 0, and CheckOnceAniFinish moves to the next step.
void TargetAnimation::EndHalf() {
    --OnceAniNumber;
    CheckOnceAniFinish();
}

void TargetAnimation::StartMoveHalf(Animation_Move move) {
    Transform* t = transform();
    // Targets are computed from where the step begins, so movements add up. From x = 2 with
    // MoveDistance 3 a forward step ends at 5, and the same step run backward from 5 returns to 2.
    const Vector3 p = t->localPosition();
    const float s = Sign();
    switch (move) {
        case Animation_Move::不移动:
            EndHalf();
            return;
        case Animation_Move::水平移动:
            Tweens::LocalMoveX(t, p.x + MoveDistance * s, MoveTime).SetEase(Ease::Linear).OnComplete([this] { EndHalf(); });
            return;
        case Animation_Move::垂直移动:
            Tweens::LocalMoveY(t, p.y + MoveDistance * s, MoveTime).SetEase(Ease::Linear).OnComplete([this] { EndHalf(); });
            return;
        case Animation_Move::跳跃:
            // Only the distance changes sign on a backward run; the height and the number of hops
            // stay the same.
            Tweens::LocalJump(t, p + Vector3(JumpDistance * s, 0, 0), JumpHeight, JumpNumber, JumpTime)
                .SetEase(Ease::Linear)
                .OnComplete([this] { EndHalf(); });
            return;
        case Animation_Move::圆形移动:
            // Circular movement has no motion: the half never ends, so the program stays at this
            // step while its rotation half runs.
            return;
        case Animation_Move::不规则移动:
            GotoTrack();  // never ends: the target follows its track for good
            return;
        case Animation_Move::待机:
            Wait(StandWaitTime).OnComplete([this] {
                // Released before EndHalf, because EndHalf may start a step with a wait of its
                // own. Unless another wait still shares the object, that step then gets a new one.
                ReleaseWait();
                EndHalf();
            });
            return;
        case Animation_Move::丧尸: {
            // This half ends at once and the walk goes on beside the rotation half. The walk's
            // tweens have no completion callback, so reaching the end does not advance the
            // program.
            EndHalf();
            if (MoveSpeed <= 0) return;  // a zombie without speed stands
            const Vector3 now = t->localPosition();
            const float sideEnd = Basic_PosX * 0.25f;
            // From z = 45 with MoveSpeed 2 the walk takes (45 - 15) / 2 = 15 s. A target already
            // nearer than the stop depth gets a duration of 0 rather than a negative one.
            Tweens::LocalMoveZ(t, kZombieStopDepth, std::max(0.0f, (now.z - kZombieStopDepth) / MoveSpeed))
                .SetEase(Ease::Linear);
            // Sideways the target drifts to a quarter of its starting x at an eighth of MoveSpeed:
            // from x = 4 with MoveSpeed 2 it heads for x = 1 in 3 * 8 / 2 = 12 s.
            Tweens::LocalMoveX(t, sideEnd, std::abs(now.x - sideEnd) * 8.0f / MoveSpeed).SetEase(Ease::Linear);
            return;
        }
    }
}

void TargetAnimation::StartRotateHalf(Animation_Rotate rotate) {
    Transform* t = transform();
    const Vector3 r = t->localEulerAngles();
    const float s = Sign();
    switch (rotate) {
        case Animation_Rotate::不旋转:
            EndHalf();
            return;
        case Animation_Rotate::移动完成后旋转180:
            return;  // CheckOnceAniFinish starts the half turn once the movement half has ended
        case Animation_Rotate::水平旋转_单次:
            Tweens::LocalRotate(t, r + Vector3(0, RotateAngle * s, 0), RotateTime, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .OnComplete([this] { EndHalf(); });
            return;
        case Animation_Rotate::垂直旋转_单次:
            Tweens::LocalRotate(t, r + Vector3(RotateAngle * s, 0, 0), RotateTime, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .OnComplete([this] { EndHalf(); });
            return;
        // Spins end their half without a check: the step ends when the movement half ends.
        case Animation_Rotate::水平旋转_循环:
            UpdateRotateSpeed.y = RotateSpeed * s;
            // If the movement half has already ended, as with 不移动, the count goes from 1 to 0 here
            // with nobody checking it. The program then stays on this step and spins until it is
            // stopped.
            --OnceAniNumber;
            return;
        case Animation_Rotate::垂直旋转_循环:
            UpdateRotateSpeed.x = RotateSpeed * s;
            --OnceAniNumber;
            return;
        case Animation_Rotate::滚动:
            UpdateRotateSpeed.z = RollSpeed * s;
            --OnceAniNumber;
            return;
        case Animation_Rotate::卧倒:
            LieDown();
            return;
        case Animation_Rotate::晃动:
            GotoRock(RockNumber);
            return;
        case Animation_Rotate::待机:
            Wait(StandWaitTime).OnComplete([this] {
                ReleaseWait();
                EndHalf();
            });
            return;
        case Animation_Rotate::左右摇摆:
        case Animation_Rotate::前后摇摆:
            for (const char* name : {"Mass", "Track"}) {
                // Find could return a deeper match, hence the parent test: only direct children
                // lose their mesh. Nothing in this method shows them again.
                if (Transform* child = t->Find(name); child && child->parent() == t)
                    if (auto* mesh = child->gameObject()->GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
            }
            // The whole sway counts as one wait, although its legs are tweens on the target. This
            // keeps a 待机 movement that ends earlier from destroying Ga_Wait; the last leg gives
            // the count back.
            ++waitsRunning_;
            if (!Ga_Wait) Ga_Wait = gameObject()->scene()->CreateGameObject("wait", t);
            Sway(0, rotate == Animation_Rotate::左右摇摆);
            return;
    }
}

void TargetAnimation::CheckOnceAniFinish() {
    if (Destroyed()) return;
    // One half is still open. Normally there is nothing to do, but a half turn that waits for the
    // movement starts now, and its own EndHalf then closes the step.
    if (OnceAniNumber != 0) {
        const int n = NowAnimationNumber;
        if (n >= 0 && n < static_cast<int>(AnimationList_Rotate.size()) &&
            AnimationList_Rotate[n] == Animation_Rotate::移动完成后旋转180) {
            // The turn is 180 degrees from the current y, subtracted on a backward run, so 0 goes
            // to 180 and back to 0. Local x and z are turned to 0 on the way.
            const float ry = transform()->localEulerAngles().y;
            Tweens::LocalRotate(transform(), Vector3(0, ry + 180.0f * Sign(), 0), OverTurnTime, RotateMode::FastBeyond360)
                .OnComplete([this] { EndHalf(); });
        }
        return;
    }
    AdvanceStep();
}

void TargetAnimation::AdvanceStep() {
    // Picks the next step. For three looping steps the order is 0 1 2 2 1 0 0 1 2, with LoopIgnore
    // it is 0 1 2 1 0 1 2, and with LoopFromFirst 0 1 2 0 1 2.
    const int n = NowAnimationNumber;
    int next = n + 1;
    if (NowIsNegative) {
        next = n - 1;
        if (next < 0) {
            NowIsNegative = false;
            next = LoopIgnore ? 1 : 0;
        }
        // Matters for a one-step program with LoopIgnore, where the line above asks for step 1
        // although only step 0 exists.
        next = std::min(next, AnimationNumber - 1);
    } else if (next < AnimationNumber && next < static_cast<int>(AnimationList_Move.size()) &&
               next < static_cast<int>(AnimationList_Rotate.size()) &&
               IsEmptyStep(AnimationList_Move[next], AnimationList_Rotate[next])) {
        // An empty step is a turning point.
        NowIsNegative = true;
        // When looping, the empty step itself is started; both its halves end at once and the run
        // goes back from there, so a forward run does not pass it to later steps. Without looping
        // the program ends here.
        if (!IsLoop) {
            NowAnimationNumber = next;
            return;
        }
    } else if (next >= AnimationNumber) {
        next = LoopIgnore ? n - 1 : n;
        if (LoopFromFirst) next = 0;
        else NowIsNegative = true;
        // The end of a program that does not loop. Returning before the cleanup below leaves a
        // spin or a 丧尸 walk running, and IsPlaying stays true until AnimationStop.
        if (!IsLoop) {
            NowAnimationNumber = next;
            return;
        }
        // A one-step program with LoopIgnore arrives here with n - 1 = -1 and is brought back to
        // step 0.
        next = std::max(next, 0);
    }
    NowAnimationNumber = next;
    // Spin and leftover tweens belong to the step that ended. They are cleared before
    // ShowAnimation, since clearing afterwards would also remove what the new step has just
    // started.
    UpdateRotateSpeed = Vector3(0);
    StopTweens();
    ShowAnimation();
}

// Reaches the tweens on the transform; delays on Ga_Wait have a different target and are not
// addressed here.
void TargetAnimation::StopTweens() { Tweens::Kill(transform()); }

// ---- waits ------------------------------------------------------------------------------------

TweenHandle TargetAnimation::Wait(float seconds) {
    // The caller must call ReleaseWait when the delay completes, because the count decides when
    // Ga_Wait is destroyed.
    ++waitsRunning_;
    if (!Ga_Wait) Ga_Wait = gameObject()->scene()->CreateGameObject("wait", transform());
    return Tweens::Delay(Ga_Wait.get(), seconds);
}

// Several waits may share Ga_Wait (a standby movement with a standby rotation): it goes with the
// last of them.
void TargetAnimation::ReleaseWait() {
    if (--waitsRunning_ > 0) return;
    waitsRunning_ = 0;
    if (Ga_Wait) Destroy(Ga_Wait.get());
    Ga_Wait.Reset();
}

// ---- rotation kinds with several legs ----------------------------------------------------------

void TargetAnimation::LieDown() {
    // Falls, waits, then gets up again, and only then ends the half: LieTime 0.5 and LieWaitTime 2
    // make 3 s in all. The starting y and z are captured so that getting up returns to them, while
    // x ends at 0.
    const Vector3 r = transform()->localEulerAngles();
    // The tilt's sign depends on the facing: y = 0 tilts x to 90, y = 180 tilts it to -90. Both 90
    // and 270 belong to the second case.
    const float a = (r.y >= 90.0f && r.y <= 270.0f) ? -90.0f : 90.0f;
    Tweens::LocalRotate(transform(), Vector3(a, r.y, r.z), LieTime, RotateMode::Fast)
        .SetEase(Ease::Linear)
        .OnComplete([this, r] {
            Wait(LieWaitTime).OnComplete([this, r] {
                ReleaseWait();
                Tweens::LocalRotate(transform(), Vector3(0, r.y, r.z), LieTime, RotateMode::Fast)
                    .SetEase(Ease::Linear)
                    .OnComplete([this] { EndHalf(); });
            });
        });
}

void TargetAnimation::GotoRock(int k) {
    // Later rounds come from tween callbacks, so a target shot in the meantime stops rocking here.
    if (Destroyed()) return;
    Transform* t = transform();
    const float a = RockAngle;
    const float time = RockTime;
    auto turn = [t](float angle, float seconds) {
        return Tweens::LocalRotate(t, Vector3(0, 0, angle), seconds, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    };
    // Turns are relative and must cancel out. With RockAngle 10 and RockNumber 2 they are +10 -20,
    // +20 -20, +10, which ends at the starting angle after 8 * RockTime. RockNumber 0 gives just
    // the single turn of +10.
    if (k <= 0) {
        turn(a, time).OnComplete([this] { EndHalf(); });
    } else if (k == RockNumber) {
        turn(a, time).OnComplete([this, turn, a, time, k] {
            turn(-2 * a, 2 * time).OnComplete([this, k] { GotoRock(k - 1); });
        });
    } else {
        turn(2 * a, 2 * time).OnComplete([this, turn, a, time, k] {
            turn(-2 * a, 2 * time).OnComplete([this, k] { GotoRock(k - 1); });
        });
    }
}

// One leg of a sway. Each leg starts when the previous one has completed and stops nothing else,
// so a slide or jump of the same step goes on and ends its own half.
void TargetAnimation::Sway(int leg, bool aboutZ) {
    // The legs lead to absolute tilts: for RockAngle 15 they are 15, 0, -15 and 0, each taking
    // RockTime. The easing slows the target towards each extreme and speeds it up on the way back.
    static constexpr float kTilt[4] = {1, 0, -1, 0};
    static constexpr Ease kEase[4] = {Ease::OutSine, Ease::InSine, Ease::OutSine, Ease::InSine};
    const Vector3 r = transform()->localEulerAngles();
    const float tilt = kTilt[leg] * RockAngle;
    const Vector3 end = aboutZ ? Vector3(r.x, r.y, tilt) : Vector3(tilt, r.y, r.z);
    Tweens::LocalRotate(transform(), end, RockTime, RotateMode::Fast)
        .SetEase(kEase[leg])
        .OnComplete([this, leg, aboutZ] {
            if (leg < 3) {
                Sway(leg + 1, aboutZ);
                return;
            }
            // Gives back the wait that StartRotateHalf counted for the whole sway.
            ReleaseWait();
            EndHalf();
        });
}

// ---- tracks -------------------------------------------------------------------------------------

void TargetAnimation::GotoTrack() {
    if (MB_LineRenderer || MB_TrueTrack) return;  // already following
    Transform* parent = TargetServices::Get().TargetParent(*gameObject()->scene());
    const auto* self = GetComponent<TargetPrefab>();
    // This is the TargetPrefab's AnimationNumber, used as a link between mover and track, not the
    // step count of the same name in this class.
    const int link = self ? self->AnimationNumber : 0;
    GameObject* track = nullptr;
    if (parent) {
        std::vector<TargetPrefab*> targets;
        parent->gameObject()->GetComponentsInChildren(targets);
        for (TargetPrefab* other : targets) {
            // The previous stage's targets stay until the end of the frame a new stage starts in.
            if (other->gameObject()->isDestroying()) continue;
            // The target carries the link number itself and must be skipped. The first other match
            // is final: if it lacks a line or a TrueTrack, the search does not go on to another.
            if (other->gameObject() != gameObject() && other->AnimationNumber == link) {
                track = other->gameObject();
                break;
            }
        }
    }
    LineRenderer* line = track ? track->GetComponentInChildren<LineRenderer>() : nullptr;
    TrueTrack* record = track ? track->GetComponentInChildren<TrueTrack>() : nullptr;
    if (!line || !record) {
        Log::Error(gameObject()->name() + " finds no track with link number " + std::to_string(link));
        return;
    }
    // Set only once both parts are found, so a failed attempt leaves them empty and a later call
    // searches again.
    MB_LineRenderer = line;
    MB_TrueTrack = record;
    GoBack = false;
    number = 0;
    // The line's points are used as local positions, so the target becomes a child of the track
    // before it is placed on the first point.
    transform()->SetParent(track->transform());
    transform()->SetLocalScale(Vector3(1));
    if (!line->positions.empty()) transform()->SetLocalPosition(line->positions[0]);
    TargetMove();
}

void TargetAnimation::MoveAlongTrack(int to, std::function<void()> arrived) {
    const std::vector<Vector3>& points = MB_LineRenderer->positions;
    // Dividing by the speed gives an even pace on legs of different length: 6 units at TrackSpeed
    // 2 take 3 s. TargetMove ensures that both indices are usable and the speed is above 0.
    const float distance = glm::length(points[to] - points[number]);
    Tweens::LocalMove(transform(), points[to], distance / MB_TrueTrack->TrackSpeed)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(arrived));
}

void TargetAnimation::TargetMove() {
    // Walks a single leg per call and calls itself again on arrival, so this check also ends the
    // walk of a target that was shot on the way.
    if (Destroyed() || !MB_LineRenderer || !MB_TrueTrack) return;
    const int count = MB_LineRenderer->positionCount();
    if (count < 2 || MB_TrueTrack->TrackSpeed <= 0) return;  // nothing to walk along
    number = std::clamp(number, 0, count - 1);
    const TrackLeg leg = TrackWalk::Next(count, number, GoBack, MB_TrueTrack->TrackGoBack);
    // GoBack holds the direction of the leg under way and takes the direction for the following
    // leg on arrival.
    GoBack = leg.goingBack;
    MoveAlongTrack(leg.to, [this, leg] {
        // Changed only on arrival, because the length of a leg is measured from the point last
        // reached.
        number = leg.to;
        GoBack = leg.goBackAfter;
        TargetMove();
    });
}

// ---- hits -----------------------------------------------------------------------------------------

void TargetAnimation::Baby_Hit() {
    auto* prefab = GetComponent<TargetPrefab>();
    // With 3 layers, score 5 and 2 more per layer, scale 1 and 0.25 less per layer, the first hit
    // leaves score 7 at scale 0.75, the second 9 at 0.5, and the third kills the target.
    if (--BabyLayerNumber <= 0) {
        // The last layer: the target stays hidden and is dead for good.
        if (prefab) prefab->Shooted = true;
        TargetServices::Get().OneTargetDead();
        return;
    }
    BabyOutsideScore += BabyOnceLayerScore;
    BabyOutsideScale -= BabyOnceLayerScale;
    transform()->SetLocalScale(Vector3(BabyOutsideScale));
    if (prefab) {
        prefab->Score = BabyOutsideScore;
        prefab->ClearMeshAndCollision(false);
    }
}

void TargetAnimation::AnimalDead() {
    // Old tweens and waits go first, so that the fall started below is not killed with them and no
    // earlier step moves the body.
    Tweens::Kill(transform());
    if (Ga_Wait) {
        Tweens::Kill(Ga_Wait.get());
        Destroy(Ga_Wait.get());
    }
    Ga_Wait.Reset();
    waitsRunning_ = 0;
    // Brings the angle into 0 to 360 before the comparison: -30 becomes 330 and tilts to 90, while
    // 180 tilts to -90. Exactly 90 gives 90 here, unlike in LieDown.
    const float ry = math::Repeat(transform()->localEulerAngles().y, 360.0f);
    const float a = (ry > 90.0f && ry <= 270.0f) ? -90.0f : 90.0f;
    Tweens::LocalRotate(transform(), Vector3(a, ry, 0), kDeathFallTime);
    Tweens::LocalMoveY(transform(), 0.0f, kDeathFallTime);
    // Makes Update return early, so a spin or an owed step no longer acts on the body.
    // AnimationPlay clears it again.
    TrueDead = true;
}

}  // namespace qf
