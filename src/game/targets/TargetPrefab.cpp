/*
 * Carries out what a hit does to a target: debris, hiding, tipping over, sound, and the report of
 * its death. Start announces the target through TargetServices, and ShootToDead and AnimalDead
 * report its loss there, with `Shooted` keeping a second hit from being counted. Renderers and
 * `Shooted` change at once, while colliders change later through a delayed tween, so code that
 * runs straight after a hit has to look at `Shooted` and not at the colliders.
 */
#include "game/targets/TargetPrefab.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/targets/Chips.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetServices.h"
#include <array>
#include <string_view>
#include <vector>

namespace qf {

QF_REGISTER_COMPONENT(TargetPrefab);

namespace {

constexpr float kRingFallTime = 0.25f;
constexpr float kRingFallAngle = 80.0f;
constexpr float kColliderReturnDelay = 2.0f;
constexpr int kHitVibration = 50;

struct HitSound {
    std::string_view name;
    AudioEnum cue;
};

// Tested in this order, first match wins.
constexpr AudioEnum kRhino = AudioEnum::射中犀牛音效, kBear = AudioEnum::射中熊音效, kRabbit = AudioEnum::射中兔子音效,
                    kLion = AudioEnum::射中狮子音效, kDeer = AudioEnum::射中鹿音效, kEagle = AudioEnum::射中老鹰音效,
                    kBoard = AudioEnum::射中木板的音效, kFruit = AudioEnum::射中水果的音效,
                    kBottle = AudioEnum::射中酒瓶的音效, kPlate = AudioEnum::射中盘子的音效;
// Names are compared whole, so "Target_2" does not catch "Target_21" and the order of these
// entries does not matter for such pairs.
constexpr std::array<HitSound, 38> kHitSounds = {{
    {"Target_21", kRhino}, {"Target_22", kBear}, {"Target_27", kBear}, {"Target_23", kRabbit},
    {"Target_24", kLion}, {"Target_25", kDeer}, {"Target_26", kEagle},
    {"Target_7", kBoard}, {"Target_11", kBoard}, {"Target_33", kBoard}, {"Target_34", kBoard},
    {"Target_35", kBoard}, {"Target_36", kBoard}, {"Target_37", kBoard}, {"Target_40", kBoard},
    {"Target_43", kBoard},
    {"Target_4", kFruit}, {"Target_5", kFruit}, {"Target_9", kFruit}, {"Target_10", kFruit},
    {"Target_29", kFruit}, {"Target_30", kFruit}, {"Target_31", kFruit},
    {"Target_1", kBottle}, {"Target_2", kBottle}, {"Target_3", kBottle},
    {"Target_14", kPlate}, {"Target_15", kPlate}, {"Target_16", kPlate}, {"Target_17", kPlate},
    {"Target_18", kPlate}, {"Target_19", kPlate}, {"Target_20", kPlate},
}};

}  // namespace

// The visitor sees only the strings given here, so a member can be renamed in C++ without changing
// its outside name as long as its string stays.
void TargetPrefab::Reflect(FieldVisitor& v) {
    v.Field("Score", Score);
    v.Field("FragileCargo", FragileCargo);
    v.Field("Balloon", Balloon);
    v.Field("SetBaby", SetBaby);
    v.Field("AnimationNumber", AnimationNumber);
    v.Field("ScoringRing", ScoringRing);
    v.Field("Animal", Animal);
    v.Field("Shooted", Shooted);
    v.Method("ShootToDead", this, &TargetPrefab::ShootToDead);
    v.Method("ScoringRingToDead", this, &TargetPrefab::ScoringRingToDead);
    v.Method("AnimalDead", this, &TargetPrefab::AnimalDead);
    v.Method("SetAudio", this, &TargetPrefab::SetAudio);
    v.Method("ClearCollision", this, &TargetPrefab::ClearCollision);
    v.Method("ClearMeshAndCollision", this, &TargetPrefab::ClearMeshAndCollision);
}

// `Shooted` is reset whatever value the object was given before. The target is moved below the
// common parent before it is announced; when no parent is found it stays where it is and is still
// announced.
void TargetPrefab::Start() {
    Shooted = false;
    TargetServices& services = TargetServices::Get();
    if (Transform* parent = services.TargetParent(*gameObject()->scene()); parent && transform()->parent() != parent)
        transform()->SetParent(parent);
    services.OneTargetCreate(*this);
}

// The order matters: the debris copies the pose first, then the target is hidden, and only then
// does a layered target go on to its next layer.
void TargetPrefab::ShootToDead() {
    if (Shooted) return;
    TargetServices& services = TargetServices::Get();
    services.Vibrate(kHitVibration);
    // A missing template costs only the burst; the target is still hidden and its death still
    // reported.
    if (GameObject* debrisTemplate = services.ChipsFor(gameObject()->name())) {
        Transform* t = transform();
        // The debris becomes a sibling of the target, so copying local position, scale and
        // rotation puts it exactly in the target's place.
        if (GameObject* debris = Instantiate(debrisTemplate, t->parent())) {
            debris->transform()->SetLocalPosition(t->localPosition());
            debris->transform()->SetLocalScale(t->localScale());
            debris->transform()->SetLocalRotation(t->localRotation());
            if (auto* chips = debris->GetComponent<Chips>()) {
                Transform* mass = t->Find("Mass");
                chips->TargetMass = mass ? mass->gameObject() : nullptr;
                chips->BeginByCollider(SetBaby);
            }
        }
    }
    ClearMeshAndCollision(true);
    // ClearMeshAndCollision has just set `Shooted`. A layered target takes that back before
    // Baby_Hit runs and reports no death here, because the object is still in play; any other
    // target counts as dead.
    if (SetBaby) {
        Shooted = false;
        if (auto* motion = GetComponent<TargetAnimation>()) motion->Baby_Hit();
    } else {
        Shooted = true;
        services.OneTargetDead();
    }
}

void TargetPrefab::ScoringRingToDead() {
    Transform* t = transform();
    // Running tweens on the transform are killed first, since they could pull against the fall.
    // The yaw is read afterwards, so the ring tips to 80 degrees around x from the heading it
    // stopped at.
    Tweens::Kill(t);
    Tweens::LocalRotate(t, Vector3(kRingFallAngle, t->localEulerAngles().y, 0), kRingFallTime, RotateMode::Fast);
    ClearCollision(true);
}

void TargetPrefab::AnimalDead() {
    if (Shooted) return;
    // Set before the death is reported, so a call that comes back here during the report returns
    // at once and the animal is counted once.
    Shooted = true;
    TargetServices::Get().OneTargetDead();
    if (auto* motion = GetComponent<TargetAnimation>()) motion->AnimalDead();
    SetAudio();
}

void TargetPrefab::SetAudio() {
    const std::string& name = gameObject()->name();
    for (const HitSound& sound : kHitSounds) {
        if (sound.name == name) {
            TargetServices::Get().PlayCue(sound.cue);
            return;
        }
    }
}

void TargetPrefab::ClearCollision(bool clear) {
    Shooted = clear;
    // The colliders take the opposite of `clear`: true switches them off with no delay, false
    // switches them on after 2 seconds, although `Shooted` is already false during that wait.
    SetCollidersAfter(!clear, clear ? 0.0f : kColliderReturnDelay);
}

void TargetPrefab::ClearMeshAndCollision(bool clear) {
    Shooted = clear;
    std::vector<MeshRenderer*> meshes;
    gameObject()->GetComponentsInChildren(meshes, true);
    for (MeshRenderer* mesh : meshes) mesh->SetEnabled(!clear);
    SetCollidersAfter(!clear, 0.0f);
}

// The wait runs on its own top-level "wait" object, which the match controller's pause of the
// targets does not reach.
void TargetPrefab::SetCollidersAfter(bool enabled, float seconds) {
    GameObject* wait = gameObject()->scene()->CreateGameObject("wait");
    Ref<GameObject> waitRef(wait);
    Ref<GameObject> self(gameObject());
    // Both objects are held as Ref and tested, since either may be gone when the delay ends. The
    // colliders are collected at that moment, not when the wait starts. The helper object then
    // destroys itself, or one would be left in the scene for each call.
    Tweens::Delay(wait, seconds).OnComplete([waitRef, self, enabled] {
        if (self) {
            std::vector<Collider*> colliders;
            self->GetComponentsInChildren(colliders, true);
            for (Collider* c : colliders) c->SetEnabled(enabled);
        }
        if (waitRef) Destroy(waitRef.get());
    });
}

}  // namespace qf
