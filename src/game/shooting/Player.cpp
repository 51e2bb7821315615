/*
 * Runs the player's bow as a state machine: a press in Stay starts the draw, the hand animation
 * reaching 0.9 starts the raise, the end of the raise opens Aim, and letting go there launches the
 * arrow and leaves the rig in WaitForEnd. The arrow itself sets Stay again once its closing shot
 * is over. The bow's local depth drives the zoom of both cameras, and mouse motion slides the
 * world camera's lens shift, from which the next frame finds the aim point. The tweens and the
 * timer that lead to Aim hang on Ga_Bow, so killing its tweens cancels them together.
 */
#include "game/shooting/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/AimGeometry.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/ShootingServices.h"
#include "game/stage/StageData.h"
#include <string>

namespace qf {
namespace {

constexpr const char* kHandState = "Take 001";
constexpr Vector3 kAimHolderPosition{0.0f, 6.8f, 0.0f};
// A fraction of the animation's length, compared with normalizedTime in StepHandGuard.
constexpr float kDrawComplete = 0.9f;  // the hand animation is held inside [0, 0.9]

// Rig sound cues.
constexpr AudioEnum kCueDrawStart = AudioEnum::拉弓音效1;
// Plays at 70% of the raise, not when the hand reaches kDrawComplete.
constexpr AudioEnum kCueFullDraw = AudioEnum::拉弓音效2;
constexpr AudioEnum kCueHoldDraw = AudioEnum::拉弓音效3;  // loops until stopped

}  // namespace

// Arrows reach the rig through _inst, for the wind and to set Stay after a shot; the last rig to
// wake holds it.
void Player::Awake() { _inst = Ref<Player>(this); }

void Player::Start() {
    playerState = PlayerState::Stay;
    // The original only serves as a template: MakeArrow copies it and switches the copy on.
    if (ArrowPrefab) ArrowPrefab->gameObject()->SetActive(false);

    // Missing references are gathered into one error and the rig runs on, which is why the methods
    // below test each reference before using it.
    std::string missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    need(bool(Ga_Aim), "Ga_Aim");
    need(bool(Ga_Bow), "Ga_Bow");
    need(bool(ArrowPrefab), "ArrowPrefab");
    need(bool(WorldCamera), "WorldCamera");
    need(bool(AimCamera), "AimCamera");
    need(bool(Ga_AimToWorld), "Ga_AimToWorld");
    need(bool(Ga_ArrowBorn), "Ga_ArrowBorn");
    need(bool(Cube), "Cube");
    need(bool(MagnifierMass), "MagnifierMass");
    need(bool(Ga_Finger), "Ga_Finger");
    need(bool(ShootAnimator), "ShootAnimator");
    if (!missing.empty()) Log::Error("bow rig '" + gameObject()->name() + "' lacks scene references: " + missing);
}

void Player::OnEnable() {
    shift = Vector2(0.0f);
    Pos_Axis = Vector2(0.0f);
    ResetLensShifts();
    if (Ga_Aim) Ga_Aim->transform()->SetLocalPosition(kAimHolderPosition);
    if (Ga_AimToWorld) Ga_AimToWorld->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    if (ShootAnimator) {
        ShootAnimator->SetEnabled(true);
        ShootAnimator->SetBool("BeginShoot", true);
        ShootAnimator->Play(kHandState);
        ShootAnimator->SetSpeed(0.0f);  // the hand stands still at the start of the draw
    }
}

void Player::Update() {
    RefreshAimPoint();
    if (OutOfArrowsOrTime()) return;
    StepHandGuard();
    if (Input::GetKeyDown(KeyCode::F2) && ShootAnimator) PlayHand(2.0f, 1.0f);
    if (ShootAnimator) AnimatorSpeed = ShootAnimator->speed();
    // In edit mode the aim point and the hand guard above still run, but the zoom, the states and
    // the launcher stand still.
    if (ShootingServices::Get().IsEdit()) return;
    // Zoom comes before the state step, so when an arrow has handed back Stay the bow is at rest
    // again before StepStay can begin another draw.
    Zoom();
    switch (playerState) {
        case PlayerState::Stay: StepStay(); break;
        case PlayerState::DrawBow: StepDrawBow(); break;
        case PlayerState::Aim: StepAim(); break;
        case PlayerState::WaitForEnd: break;
    }
    // The launcher turns at the end of the frame: a release this frame used last frame's line.
    if (Ga_AimToWorld && Cube) AimGeometry::TurnLauncher(*Ga_AimToWorld->transform(), Cube->transform()->position());
    if (Input::GetKeyDown(KeyCode::F4)) playerState = PlayerState::Stay;
}

void Player::RefreshAimPoint() {
    if (!AimCamera || !MagnifierMass) return;
    m_pos1 = AimGeometry::ScopeOnScreen(*AimCamera, *MagnifierMass->transform());
    if (WorldCamera && Cube) Cube->transform()->SetPosition(AimGeometry::AimPoint(*WorldCamera, m_pos1));
}

// True stops the rest of Update, so no new draw can start. Arrow and Animal stages end below one
// arrow, Time stages at zero seconds; without a stage or a PVE HUD nothing runs out. An arrow
// already in flight is not held up, since it moves in its own Update.
bool Player::OutOfArrowsOrTime() {
    ShootingServices& services = ShootingServices::Get();
    const StageData* stage = services.NowStage();
    if (!stage) return false;
    int nowArrows = 0;
    float gameTime = 0.0f;
    const bool hud = services.PveHud(nowArrows, gameTime);
    if ((stage->StageType == StageKind::Arrow || stage->StageType == StageKind::Animal) && hud && nowArrows < 1)
        return true;
    return stage->StageType == StageKind::Time && hud && gameTime <= 0.0f;
}

// Keeps the hand animation within its range. Ani_X is the correction under way: 1 plays the hand
// back after the full draw, -1 plays it forward after it ran below the start, 0 only watches. For
// example, a time of -0.02 switches the hand off and sets -1; the next frames play it forward, and
// at 0.01 it is switched off again with Ani_X 0.
void Player::StepHandGuard() {
    if (!ShootAnimator) return;
    Animator& hand = *ShootAnimator;
    AnimatorTime = hand.GetCurrentAnimatorStateInfo(0).normalizedTime;
    switch (Ani_X) {
        case -1:
            hand.SetEnabled(true);
            hand.SetFloat("SingSpeed", 1.0f);
            if (AnimatorTime > 0.0f) {
                hand.SetEnabled(false);
                Ani_X = 0;
            }
            break;
        case 1:
            hand.SetEnabled(true);
            hand.SetFloat("SingSpeed", -1.0f);
            if (AnimatorTime < 0.0f) {
                hand.SetEnabled(false);
                Ani_X = 0;
            }
            break;
        default:
            // The enabled test keeps a hand that was already stopped from ending the draw a second
            // time.
            if (AnimatorTime >= kDrawComplete && hand.enabled()) {
                Ani_X = 1;
                ArrowToFinger = 0.0f;  // the arrow stops following the hand
                hand.SetEnabled(false);
                // The hand can also play outside a draw, by F2 for instance; only a real draw may
                // raise the bow.
                if (playerState == PlayerState::DrawBow) StartRaise();
            } else if (AnimatorTime < 0.0f) {
                hand.SetEnabled(false);
                Ani_X = -1;
            }
            break;
    }
}

void Player::StartRaise() {
    if (!Ga_Bow) return;
    Transform* bow = Ga_Bow->transform();
    Tweens::Kill(Ga_Bow.get());
    bow->SetLocalScale(Vector3(1.0f));
    // A higher draw speed shortens the raise, and it has to stay below 3 for T to be positive.
    // With OpenBowTime 0.5 and draw speed 1, T is 1 s: the cue sounds at 0.7 s, the bow reaches
    // the eye at 1 s and Aim begins at 1.05 s.
    const float T = ConfigureManager::Current().OpenBowTime * (3.0f - ShootingServices::Get().DrawSpeed());
    Ref<Player> self(this);
    Tweens::LocalMoveZ(bow, 1.001f, 0.7f * T).SetEase(Ease::Linear).OnComplete([self] {
        if (!self) return;
        ShootingServices& services = ShootingServices::Get();
        services.PlayCue(kCueFullDraw);
        GameObject* flash = services.Effect("Flash");
        if (!flash || !self->NowArrow) return;
        GameObject* fx = Instantiate(flash, self->NowArrow->transform());
        if (!fx) return;
        fx->transform()->SetLocalPosition(Vector3(0.0f));
        fx->transform()->SetLocalScale(Vector3(1.0f));
        Destroy(fx, 1.0f);
    });
    // Made second, this tween sets the pose that is seen.
    Tweens::LocalMove(bow, AimGeometry::kBowAtEye, T).SetEase(Ease::Linear).OnComplete([self] {
        if (!self || !self->Ga_Bow) return;
        // The wait hangs on the bow, so a let-down or a reset in these last 0.05 s still prevents
        // Aim.
        Timers::After(self->Ga_Bow.get(), 0.05f, [self] {
            if (self) self->OnRaised();
        });
    });
}

void Player::OnRaised() {
    // The world pose is kept, so the arrow does not jump when it becomes the bow's child.
    if (NowArrow && Ga_Bow) NowArrow->transform()->SetParent(Ga_Bow->transform(), true);
    playerState = PlayerState::Aim;
    ShootingServices::Get().PlayCue(kCueHoldDraw);
    ShootingServices::Get().Vibrate(50);
}

float Player::BowDepth() const { return Ga_Bow ? Ga_Bow->transform()->localPosition().z : AimGeometry::kBowRest.z; }

void Player::Zoom() {
    if (WorldCamera)
        WorldCamera->sensorSize.x =
            AimGeometry::WorldSensorWidth(BowDepth(), ShootingServices::Get().MagnifierDistance());
    if (playerState == PlayerState::Stay) {
        if (Ga_Bow) Ga_Bow->transform()->SetLocalPosition(AimGeometry::kBowRest);
        if (WorldCamera) WorldCamera->sensorSize.x = AimGeometry::kFullSensorWidth;
    }
    // Read after the bow may have been put back to rest, so Stay gets the rest focal length.
    SetAimFocalLength();
}

void Player::SetAimFocalLength() {
    if (AimCamera) AimCamera->focalLength = AimGeometry::AimFocalLength(BowDepth());
}

void Player::StepStay() {
    if (!NowArrow) MakeArrow();
    FollowFinger();
    // A press that came down on a widget belongs to the UI, however long it is held.
    if (!Input::GetMouseButton(0) || Input::pressBelongsToUI()) return;
    const ConfigureManager& config = ConfigureManager::Current();
    ShootingServices::Get().PlayCue(kCueDrawStart);
    playerState = PlayerState::DrawBow;
    // HandBowTime acts as a playback speed here, not as a duration: a larger value draws faster.
    PlayHand(config.HandBowTime * ShootingServices::Get().DrawSpeed(), 1.0f);
    if (NowArrow && Ga_Bow) {
        NowArrow->transform()->SetParent(Ga_Bow->transform(), true);
        Tweens::Kill(NowArrow->gameObject());
    }
}

void Player::StepDrawBow() {
    FollowFinger();
    if (!Input::GetMouseButtonUp(0)) return;
    // A let-down before the scope is up: the hand plays back and the bow returns to rest.
    const ConfigureManager& config = ConfigureManager::Current();
    // The full draw may have zeroed the offset; restoring it lets the arrow follow the hand back.
    ArrowToFinger = ArrowToFinger_0;
    PlayHand(config.HandBowTime, -1.0f);
    Log::Info("  ShootAnimator.speed:" + std::to_string(ShootAnimator ? ShootAnimator->speed() : 0.0f));
    if (!Ga_Bow) return;
    Tweens::Kill(Ga_Bow.get());
    Ref<Player> self(this);
    // The state stays DrawBow until the bow is back at rest, so a new press cannot start a draw
    // halfway down.
    Tweens::LocalMove(Ga_Bow->transform(), AimGeometry::kBowRest, 0.5f * config.OpenBowTime)
        .SetEase(Ease::Linear)
        .OnComplete([self] {
            if (self) self->playerState = PlayerState::Stay;
        });
}

// Pos_Axis is the slide added to the lens shift each frame. Without inertia it is the frame's
// mouse motion alone: a motion of 5 shifts the lens by 0.05. With inertia it builds up within
// SlidingMax and persists, so the picture goes on sliding after the mouse stops, until an opposite
// motion cancels it or the shift meets its limit.
void Player::StepAim() {
    ShootingServices& services = ShootingServices::Get();
    const Vector2 motion(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    if (services.NoBowInertia()) {
        Pos_Axis = 0.01f * motion;
    } else {
        Pos_Axis += ConfigureManager::Current().BowMoveSpeed * Time::deltaTime() * motion;
        Pos_Axis.x = math::Clamp(Pos_Axis.x, -SlidingMax, SlidingMax);
        Pos_Axis.y = math::Clamp(Pos_Axis.y, -SlidingMax, SlidingMax);
    }
    shift.x = math::Clamp(shift.x + Pos_Axis.x, -AimGeometry::kShiftLimit, AimGeometry::kShiftLimit);
    shift.y = math::Clamp(shift.y + Pos_Axis.y, -AimGeometry::kShiftLimit, AimGeometry::kShiftLimit);
    if (WorldCamera) WorldCamera->lensShift = shift;
    // The scope's camera is held unshifted, so only the world slides beneath the scope.
    if (AimCamera) AimCamera->lensShift = Vector2(0.0f);

    if (!Input::GetMouseButtonUp(0)) return;
    services.StopCue(kCueHoldDraw);
    playerState = PlayerState::WaitForEnd;
    services.Vibrate(50);
    // The launch must come before AimReset, which turns the launcher back, and before NowArrow is
    // dropped. The empty NowArrow then makes StepStay create the next arrow.
    ArrowShoot();
    PlayHand(0.35f / ConfigureManager::Current().OpenBowTime, -1.0f);
    NowArrow.Reset();
    AimReset(false);
}

// Only the world z follows the finger, at the distance measured in MakeArrow: with the arrow at 5
// and the finger at 4.2 the offset is 0.8, and a finger at 3.9 puts the arrow at 4.7. An offset of
// 0 means the arrow is not following.
void Player::FollowFinger() {
    if (ArrowToFinger == 0.0f || !NowArrow || !Ga_Finger) return;
    Transform* arrow = NowArrow->transform();
    Vector3 p = arrow->position();
    p.z = Ga_Finger->transform()->position().z + ArrowToFinger;
    arrow->SetPosition(p);
}

void Player::MakeArrow() {
    if (!ArrowPrefab) return;
    Transform* original = ArrowPrefab->transform();
    Arrow* arrow = Instantiate(ArrowPrefab.get(), original->parent());
    if (!arrow) return;
    Transform* t = arrow->transform();
    t->SetPosition(original->position());
    t->SetLocalRotation(original->localRotation());
    arrow->IsPlayer = true;
    arrow->gameObject()->SetActive(true);
    ArrowToFinger = Ga_Finger ? t->position().z - Ga_Finger->transform()->position().z : 0.0f;
    ArrowToFinger_0 = ArrowToFinger;
    NowArrow = Ref<Arrow>(arrow);
}

void Player::PlayHand(float speed, float singSpeed) {
    if (!ShootAnimator) return;
    ShootAnimator->SetEnabled(true);
    ShootAnimator->SetSpeed(speed);
    ShootAnimator->Play(kHandState);
    ShootAnimator->SetFloat("SingSpeed", singSpeed);
}

void Player::ResetLensShifts() {
    if (WorldCamera) WorldCamera->lensShift = Vector2(0.0f);
    if (AimCamera) AimCamera->lensShift = Vector2(0.0f);
}

// NewGame also cancels the bow's tweens and puts it at rest. After a shot the bow stays at the
// eye, and Zoom lowers it once the state is Stay.
void Player::AimReset(bool NewGame) {
    Pos_Axis = Vector2(0.0f);
    shift = Vector2(0.0f);
    ResetLensShifts();
    if (Ga_Aim) Ga_Aim->transform()->SetLocalPosition(kAimHolderPosition);
    if (Ga_AimToWorld) Ga_AimToWorld->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    if (NewGame && Ga_Bow) {
        Tweens::Kill(Ga_Bow.get());
        Ga_Bow->transform()->SetLocalPosition(AimGeometry::kBowRest);
    }
    if (WorldCamera) WorldCamera->sensorSize.x = AimGeometry::kFullSensorWidth;
    SetAimFocalLength();
}

void Player::ResetToRest() {
    // This has to come first, or a pending raise could still set Aim after the state below is
    // Stay.
    AimReset(true);  // kills the raise, the let-down and the wait before Aim with the bow's tweens
    if (Ga_Bow) Ga_Bow->transform()->SetLocalScale(Vector3(1.0f));
    playerState = PlayerState::Stay;
    ShootingServices::Get().StopCue(kCueHoldDraw);
    Ani_X = 0;
    AnimatorTime = 0.0f;
    if (ShootAnimator) {
        ShootAnimator->SetEnabled(true);
        ShootAnimator->Play(kHandState, -1, 0.0f);
        ShootAnimator->SetSpeed(0.0f);
        ShootAnimator->SetFloat("SingSpeed", 1.0f);
        ShootAnimator->Sample();  // the finger at rest now, so the new arrow's offset is measured there
    }
    // Only an arrow still on the bow is removed; a launched one ends through its own ShootEnd.
    if (NowArrow && NowArrow->arrowState == ArrowState::Wait) Destroy(NowArrow->gameObject());
    NowArrow.Reset();
    MakeArrow();
}

// The angle is in degrees, from the arrow's up axis toward its right: power 3 gives (0, 3, 0) at 0
// and (3, 0, 0) at 90. A flying arrow reads WindVector each frame, so a change also acts on it.
void Player::SetWind(float wind_power, float wind_jd) {
    WindPower = wind_power;
    WindJD = wind_jd;
    const float radians = wind_jd * math::kPi / 180.0f;
    WindVector = Vector3(std::sin(radians) * wind_power, std::cos(radians) * wind_power, 0.0f);
}

void Player::ArrowShoot() {
    if (!NowArrow) return;
    // The targets go on when the arrow hands the match back.
    ShootingServices::Get().SetTargetListPause();
    Transform* arrow = NowArrow->transform();
    if (Ga_ArrowBorn) {
        arrow->SetParent(Ga_ArrowBorn->transform(), false);
        // The arrow flies along its own -Y; this quarter turn lays that axis on the forward axis
        // of Ga_ArrowBorn.
        arrow->SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
        arrow->SetLocalPosition(Vector3(0.0f));
    }
    // Detached with its world pose kept, so later turns of the launcher cannot bend the flight.
    arrow->SetParent(nullptr, true);
    arrow->SetLocalScale(Vector3(1.0f));
    NowArrow->ShootBegin();
}

void Player::Reflect(FieldVisitor& v) {
    v.Field("playerState", playerState);
    v.Field("Ga_Aim", Ga_Aim);
    v.Field("Ga_Bow", Ga_Bow);
    v.Field("ArrowPrefab", ArrowPrefab);
    v.Field("WorldCamera", WorldCamera);
    v.Field("AimCamera", AimCamera);
    v.Field("Ga_AimToWorld", Ga_AimToWorld);
    v.Field("Ga_ArrowBorn", Ga_ArrowBorn);
    v.Field("Cube", Cube);
    v.Field("MagnifierMass", MagnifierMass);
    v.Field("Ga_Finger", Ga_Finger);
    v.Field("ShootAnimator", ShootAnimator);
    v.Field("WindVector", WindVector);
    v.Field("WindPower", WindPower);
    v.Field("WindJD", WindJD);
    v.Field("SlidingMax", SlidingMax);
    v.Field("Pos_Axis", Pos_Axis);
    v.Field("shift", shift);
    v.Field("m_pos1", m_pos1);
    v.Field("Mesh_Bow", Mesh_Bow);
    v.Field("Mesh_Arrow", Mesh_Arrow);
    v.Field("Mesh_Aim", Mesh_Aim);
    v.Field("NowArrow", NowArrow);
    v.Field("ArrowToFinger", ArrowToFinger);
    v.Field("ArrowToFinger_0", ArrowToFinger_0);
    v.Field("AnimatorTime", AnimatorTime);
    v.Field("Ani_X", Ani_X);
    v.Field("AnimatorSpeed", AnimatorSpeed);
    v.Method("SetWind", this, &Player::SetWind);
    v.Method("SetBow", this, &Player::SetBow);
    v.Method("SetArrow", this, &Player::SetArrow);
    v.Method("SetAim", this, &Player::SetAim);
    v.Method("AimReset", this, &Player::AimReset);
    v.Method("ResetToRest", this, &Player::ResetToRest);
    v.Method("ArrowShoot", this, &Player::ArrowShoot);
}

QF_REGISTER_COMPONENT(Player);

}  // namespace qf
