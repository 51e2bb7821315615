#include "game/shooting/Arrow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/ArrowFlight.h"
#include "game/shooting/Player.h"
#include "game/shooting/ShootingServices.h"
#include "game/targets/TargetPrefab.h"
#include <sstream>

namespace qf {
namespace {

constexpr float kCameraChaseSpeed = 50.0f;  // units per second
constexpr int kArrowCameraMask = 9729;      // layers 0, 9, 10 and 13
constexpr AudioEnum kCueShot = AudioEnum::射箭音效1;
// The ring hit cues, by the ring's value from 1 to 10.
constexpr AudioEnum kRingCues[] = {AudioEnum::中靶音效1, AudioEnum::中靶音效2, AudioEnum::中靶音效3, AudioEnum::中靶音效4,
                                   AudioEnum::中靶音效5, AudioEnum::中靶音效6, AudioEnum::中靶音效7, AudioEnum::中靶音效8,
                                   AudioEnum::中靶音效9, AudioEnum::中靶音效10};

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The closing shot is over: the rig and the match take over again. Needs nothing of the arrow, so
// it still runs when the arrow went away with its target in the meantime.
void HandBackAfterShot(bool isPlayer, const Ref<GameObject>& camera) {
    if (isPlayer && Player::_inst && Player::_inst->playerState == PlayerState::WaitForEnd)
        Player::_inst->playerState = PlayerState::Stay;
    if (camera) Destroy(camera.get());
    ShootingServices::Get().SetTargetListPlay();
}

}  // namespace

void Arrow::Start() {
    ScoringRing = false;
    FindRenderers();
}

void Arrow::FindRenderers() {
    std::vector<MeshRenderer*> found;
    gameObject()->GetComponentsInChildren<MeshRenderer>(found, true);
    renderers_.assign(found.begin(), found.end());
}

void Arrow::SetPause(bool _pause) { pause = _pause; }

void Arrow::Update() {
    FollowWithCamera();
    // A struck target may have switched off the renderers below it, this arrow's among them.
    for (const Ref<MeshRenderer>& r : renderers_)
        if (MeshRenderer* renderer = r.get()) renderer->SetEnabled(true);

    if (ForceStop) {
        SetTailShown(false);
        return;
    }
    if (pause) return;
    if (arrowState == ArrowState::Shoot) {
        SetTailShown(true);
        Fly();
    } else {
        SetTailShown(false);
    }
}

void Arrow::FollowWithCamera() {
    if (!Camera_Parent) return;
    Transform* camera = Camera_Parent->transform();
    const Vector3 arrow = transform()->position();
    camera->LookAt(arrow);
    if (CameraFollow) {
        const Vector3 goal = arrow + ConfigureManager::Current().ArrowCameraPos_Fly;
        camera->SetPosition(math::MoveTowards(camera->position(), goal, kCameraChaseSpeed * Time::deltaTime()));
    }
}

void Arrow::Fly() {
    ShootingServices& services = ShootingServices::Get();
    const float dt = Time::deltaTime();
    Transform* t = transform();
    const Vector3 p0 = t->position();
    // Only the player's arrows drift, with the rig's wind.
    const bool drifts = IsPlayer && Player::_inst && !services.NoWind();
    const Vector3 wind = drifts ? Player::_inst->WindVector : Vector3(0.0f);
    const float drift = drifts ? ArrowFlight::Drift(services.WindCost()) : 0.0f;
    // In the arrow's own axes: forward is -Y, right +X, up +Z.
    const Vector3 velocity = ArrowFlight::Velocity({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, ShootSpeed, wind, drift);
    t->Translate(velocity * dt, Space::Self);
    // The AI's arrow keeps to the forward axis of the object it was placed under.
    if (!IsPlayer) t->SetLocalEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
    const Vector3 step = t->position() - p0;
    const float length = glm::length(step);
    if (length <= 0.0f) return;
    flightDirection_ = step / length;
    Physics::RaycastAll(p0, flightDirection_, length, 1u << kTargetLayer, hits_);
    for (size_t i = 0; i < hits_.size(); ++i) {
        const RaycastHit& hit = hits_[i];
        if (hit.gameObject) OnCheckCollision(hit.gameObject.get(), hit.point, hit.normal);
    }
}

void Arrow::OnCollisionEnter(const Collision& collision) {
    OnCheckCollision(collision.gameObject.get(), collision.point, collision.normal);
}

void Arrow::ShootBegin() {
    ShootingServices& services = ShootingServices::Get();
    // The world is seen through the arrow camera now. The AI's arrow has none and leaves the
    // player's cameras alone.
    if (IsPlayer) services.SetMatchCamerasEnabled(false);
    services.PlayCue(kCueShot);
    const float power = services.BowPower();
    ShootSpeed = ArrowFlight::Speed(power);
    Log::Info("ShootBegin");
    Log::Info("^^^^^^^^^^^^^^^^^^^^^^^^");
    Log::Info("箭基础速度：100");
    Log::Info("装备加成比例：" + Number(power));
    Log::Info("装备加成后箭速度：" + Number(ShootSpeed));
    arrowState = ArrowState::Shoot;
    CameraFollow = false;
    ForceStop = false;
    FindRenderers();
    if (IsPlayer) MakeCamera();
}

void Arrow::MakeCamera() {
    const ConfigureManager& config = ConfigureManager::Current();
    GameObject* holder = gameObject()->scene()->CreateGameObject("ArrowCameraParent");
    Transform* t = holder->transform();
    t->SetLocalScale(Vector3(1.0f));
    Camera* camera = holder->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->depth = 10.0f;
    camera->cullingMask = kArrowCameraMask;
    camera->farClipPlane = 6000.0f;
    t->SetPosition(config.ArrowCameraPos_Begin);
    t->SetEulerAngles(config.ArrowCameraRot_Begin);
    Tweens::Kill(holder);
    Camera_Parent = Ref<GameObject>(holder);
    ArrowCamera = Ref<Camera>(camera);
    Ref<Arrow> self(this);
    Timers::After(holder, 0.05f, [self] {
        if (self) self->CameraFollow = true;
    });
}

void Arrow::ShootEnd(bool camera) {
    if (arrowState == ArrowState::Finish) return;
    arrowState = ArrowState::Finish;
    SetTailShown(false);
    ShootingServices& services = ShootingServices::Get();
    if (ScoringRing) PlayRingCue();
    AllScore += ScoringRingScore + AnimalScore;
    Log::Info(std::string(IsPlayer ? "player" : "AI") + " arrow scored " + std::to_string(AllScore));
    services.SetLayer(*gameObject(), 0);
    if (IsPlayer) services.ReportPlayerScore(AllScore);
    else services.ReportAiScore(AllScore);
    CameraFollow = false;

    // An arrow that vanishes (a miss, or with the fragile cargo it burst) has nothing left to do:
    // it is hidden at once and removed at the end of the frame. The hand-back below needs only
    // the camera.
    if (!camera) {
        if (transform()->childCount() > 0) transform()->GetChild(0)->SetLocalScale(Vector3(0.0f));
        Destroy(gameObject());
    }
    if (!ArrowCamera || !Camera_Parent) return;

    const bool isPlayer = IsPlayer;
    const Ref<GameObject> holder = Camera_Parent;
    if (!camera) {
        Timers::After(holder.get(), 0.5f, [isPlayer, holder] { HandBackAfterShot(isPlayer, holder); });
        return;
    }
    if (AnimalScore <= 0 && FragileCargo && MBTarget) MBTarget->ScoringRingToDead();
    Tweens::Kill(holder.get());
    const Vector3 close = transform()->position() + ConfigureManager::Current().ArrowCameraPos_End;
    Tweens::Move(holder->transform(), close, 0.5f).SetEase(Ease::OutSine);
    Timers::After(holder.get(), 2.0f, [isPlayer, holder] { HandBackAfterShot(isPlayer, holder); });
}

void Arrow::PlayRingCue() {
    AudioEnum cue = kRingCues[9];  // 10 or more, or negative
    int vibration = 250;
    if (ScoringRingScore == 0 || ScoringRingScore == 1) {
        cue = kRingCues[0];
        vibration = 50;
    } else if (ScoringRingScore >= 2 && ScoringRingScore <= 9) {
        cue = kRingCues[ScoringRingScore - 1];
        vibration = 50;
    }
    ShootingServices::Get().PlayCue(cue);
    ShootingServices::Get().Vibrate(vibration);
}

void Arrow::SetTailShown(bool shown) {
    if (Tail && Tail->activeSelf() != shown) Tail->SetActive(shown);
}

void Arrow::Reflect(FieldVisitor& v) {
    v.Field("arrowState", arrowState);
    v.Field("ArrowCamera", ArrowCamera);
    v.Field("Camera_Parent", Camera_Parent);
    v.Field("IsPlayer", IsPlayer);
    v.Field("Tail", Tail);
    v.Field("ShootSpeed", ShootSpeed);
    v.Field("pause", pause);
    v.Field("CameraFollow", CameraFollow);
    v.Field("ForceStop", ForceStop);
    v.Field("CollisionGaList", CollisionGaList);
    v.Field("TargetPrefabList", TargetPrefabList);
    v.Field("UsedTargetPrefabList", UsedTargetPrefabList);
    v.Field("AllScore", AllScore);
    v.Field("MBTarget", MBTarget);
    v.Field("ScoringRing", ScoringRing);
    v.Field("FragileCargo", FragileCargo);
    v.Field("ScoringRingScore", ScoringRingScore);
    v.Field("AnimalScore", AnimalScore);
    v.Method("ShootBegin", this, &Arrow::ShootBegin);
    v.Method("SetPause", this, &Arrow::SetPause);
    v.Method("ShootEnd", this, &Arrow::ShootEnd);
    v.Method("CheckTarget", this, &Arrow::CheckTarget);
}

QF_REGISTER_COMPONENT(Arrow);

}  // namespace qf
