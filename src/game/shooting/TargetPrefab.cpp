/*
 * Carries a target from its entry into the stage to its hit, which takes one of three forms:
 * shattering into debris (ShootToDead), a ring tipping over (ScoringRingToDead) or an animal's
 * death (AnimalDead). `Shooted` is the state they share: shattering and animal death return at
 * once while it is set, so such a hit counts once, and the two Clear methods set or lift it
 * together with the colliders. Collider changes all pass through SetCollidersAfter, which applies
 * them when a delay tween completes. Effects outside the target go through TargetServices.
 */
#include "game/shooting/TargetPrefab.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/Chips.h"
#include "game/shooting/TargetServices.h"
#include "game/stage/TargetAnimation.h"
#include <array>
#include <string_view>
#include <vector>

namespace qf {

QF_REGISTER_COMPONENT(TargetPrefab);

namespace {

constexpr float kRingFallTime = 0.25f;
constexpr float kRingFallAngle = 80.0f;
// Applies only when ClearCollision gives the colliders back; taking them away uses a delay of 0.
constexpr float kColliderReturnDelay = 2.0f;
constexpr int kHitVibration = 50;

struct HitSound {
    std::string_view name;
    int cue;
};

// Tested in this order, first match wins.
constexpr std::array<HitSound, 38> kHitSounds = {{
    {"Target_21", 46},  // 射中犀牛音效 rhino
    {"Target_22", 45}, {"Target_27", 45},  // 射中熊音效 bear
    {"Target_23", 41},  // 射中兔子音效 rabbit
    {"Target_24", 43},  // 射中狮子音效 lion
    {"Target_25", 42},  // 射中鹿音效 deer
    {"Target_26", 44},  // 射中老鹰音效 eagle
    // 射中木板的音效 wooden boards
    {"Target_7", 39}, {"Target_11", 39}, {"Target_33", 39}, {"Target_34", 39}, {"Target_35", 39},
    {"Target_36", 39}, {"Target_37", 39}, {"Target_40", 39}, {"Target_43", 39},
    // 射中水果的音效 fruit
    {"Target_4", 38}, {"Target_5", 38}, {"Target_9", 38}, {"Target_10", 38}, {"Target_29", 38},
    {"Target_30", 38}, {"Target_31", 38},
    // 射中酒瓶的音效 bottles
    {"Target_1", 40}, {"Target_2", 40}, {"Target_3", 40},
    // 射中盘子的音效 plates
    {"Target_14", 37}, {"Target_15", 37}, {"Target_16", 37}, {"Target_17", 37}, {"Target_18", 37},
    {"Target_19", 37}, {"Target_20", 37},
}};

}  // namespace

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

void TargetPrefab::Start() {
    Shooted = false;
    TargetServices& services = TargetServices::Get();
    // Reparents only when a parent was found and the target is not under it yet; otherwise it
    // stays where it was placed.
    if (Transform* parent = services.TargetParent(*gameObject()->scene()); parent && transform()->parent() != parent)
        transform()->SetParent(parent);
    services.OneTargetCreate(*this);
}

void TargetPrefab::ShootToDead() {
    if (Shooted) return;
    TargetServices& services = TargetServices::Get();
    services.Vibrate(kHitVibration);
    if (GameObject* debrisTemplate = services.ChipsFor(gameObject()->name())) {
        Transform* t = transform();
        // The debris shares the target's parent, so copying the local position, scale and rotation
        // puts it exactly where the target stands.
        if (GameObject* debris = Instantiate(debrisTemplate, t->parent())) {
            debris->transform()->SetLocalPosition(t->localPosition());
            debris->transform()->SetLocalScale(t->localScale());
            debris->transform()->SetLocalRotation(t->localRotation());
            if (auto* chips = debris->GetComponent<Chips>()) {
                Transform* mass = t->Find("Mass");
                // TargetMass is set before BeginByCollider starts the chips, and is null when the
                // target has no child "Mass".
                chips->TargetMass = mass ? mass->gameObject() : nullptr;
                chips->BeginByCollider(SetBaby);
            }
        }
    }
    // This call also sets Shooted to true, so the SetBaby branch below has to come after it to
    // make the target hittable again. That branch does not report a dead target; only the other
    // one does.
    ClearMeshAndCollision(true);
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
    // A tween still running on this transform would compete with the fall for the rotation, so it
    // is ended first.
    Tweens::Kill(t);
    // The ring keeps its heading while it tips: local angles (0, 30, 0) end at (80, 30, 0) after
    // 0.25 s.
    Tweens::LocalRotate(t, Vector3(kRingFallAngle, t->localEulerAngles().y, 0), kRingFallTime, RotateMode::Fast);
    ClearCollision(true);
}

void TargetPrefab::AnimalDead() {
    if (Shooted) return;
    // Set before the calls below, so a second hit arriving during them already returns at the
    // guard.
    Shooted = true;
    TargetServices::Get().OneTargetDead();
    if (auto* motion = GetComponent<TargetAnimation>()) motion->AnimalDead();
    SetAudio();
}

void TargetPrefab::SetAudio() {
    const std::string& name = gameObject()->name();
    // Names are compared whole, so "Target_11" gives cue 39 and not the 40 of "Target_1". A name
    // outside the table plays nothing.
    for (const HitSound& sound : kHitSounds) {
        if (sound.name == name) {
            TargetServices::Get().PlayCue(sound.cue);
            return;
        }
    }
}

// Shooted changes at once but the colliders follow later: ClearCollision(false) lifts the flag now
// and enables them after 2 s.
void TargetPrefab::ClearCollision(bool clear) {
    Shooted = clear;
    SetCollidersAfter(!clear, clear ? 0.0f : kColliderReturnDelay);
}

// Hides or shows the meshes immediately and, unlike ClearCollision, asks for the colliders without
// the 2 s wait in both directions.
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
    // The target may be destroyed during the wait, so the callback holds Refs and tests them
    // instead of keeping raw pointers. Colliders are gathered on completion, which covers those
    // present then, and the wait object is removed even if the target is gone.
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
