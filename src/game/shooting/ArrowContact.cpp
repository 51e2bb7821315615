// What an arrow does when it meets a collider, and what the hit is worth.
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/ShootingServices.h"
#include "game/targets/TargetPrefab.h"
#include <algorithm>
#include <charconv>

namespace qf {
namespace {

// Ring colliders and animal parts are named by their value in decimal.
int NameValue(const GameObject& object) {
    const std::string& name = object.name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) {
        Log::Error("arrow: the scoring part '" + object.transform()->Path() + "' is not named by a number; it counts 0");
        return 0;
    }
    return value;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const Ref<GameObject>& r) { return r.get() == object; });
}

GameObject* Ancestor(GameObject* object, int levels) {
    Transform* t = object->transform();
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t ? t->gameObject() : nullptr;
}

}  // namespace

TargetPrefab* Arrow::GetTargetPrefabByCollisionGa(GameObject* collider) {
    if (!collider) return nullptr;
    Transform* t = collider->transform()->parent();
    for (int level = 0; level < 4 && t; ++level, t = t->parent())
        if (TargetPrefab* target = t->gameObject()->GetComponent<TargetPrefab>()) return target;
    return nullptr;
}

void Arrow::OnCheckCollision(GameObject* obj, const Vector3& point, const Vector3&) {
    if (!obj || obj->layer() != kTargetLayer || arrowState != ArrowState::Shoot) return;
    if (obj->name() == "Air" || obj->name() == "Plane") {
        ShootEnd(false);
        return;
    }
    TargetPrefab* target = GetTargetPrefabByCollisionGa(obj);
    if (!target) {
        Log::Error("arrow: the collider '" + obj->transform()->Path() + "' on layer 9 belongs to no target; ignored");
        return;
    }
    ShootingServices::Get().Flash(*this);
    if (target->Shooted) return;  // destroyed: the arrow flies on through it
    CollisionGaList.emplace_back(obj);
    lastContact_ = point;
    if (target->ScoringRing) {
        MBTarget = Ref<TargetPrefab>(target);
        FragileCargo = target->FragileCargo;
        ForceStop = true;
        StartTailStretch(false, Ref<TargetPrefab>(target));
    } else if (target->Animal) {
        ForceStop = true;
        StartTailStretch(true, Ref<TargetPrefab>(target));
    } else {
        CheckTarget();
    }
    StickTo(obj, target, point);
}

// The tail stretches for 0.1 s before the hit is scored, so every collider of the step is listed.
void Arrow::StartTailStretch(bool animal, Ref<TargetPrefab> target) {
    Ref<Arrow> self(this);
    auto score = [self, animal, target] {
        if (!self) return;
        if (animal) self->CheckAnimal(target.get());
        else self->CheckTarget();
    };
    if (Tail) Tweens::ScaleZ(Tail->transform(), 1.1f, 0.1f).OnComplete(score);
    else Timers::After(this, 0.1f, score);
}

void Arrow::StickTo(GameObject* collider, TargetPrefab* target, const Vector3& point) {
    if (GameObject* boom = ShootingServices::Get().Effect("Boom")) {
        if (GameObject* fx = Instantiate(boom, point, boom->transform()->rotation())) {
            fx->transform()->SetLocalScale(Vector3(1.0f));
            Destroy(fx, 1.0f);
        }
    }
    GameObject* marker = gameObject()->scene()->CreateGameObject("Hit", collider->transform());
    marker->transform()->SetPosition(point);
    marker->transform()->SetLocalScale(Vector3(1.0f));

    transform()->SetParent(target->transform(), true);  // rides with the target from now on
    // The model moves back by the step's overshoot past the contact point.
    if (MeshRenderer* model = gameObject()->GetComponentInChildren<MeshRenderer>()) {
        const float overshoot = transform()->position().z - marker->transform()->position().z;
        model->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, overshoot));
    }
}

void Arrow::CheckTarget() {
    for (size_t i = 0; i < CollisionGaList.size(); ++i) {
        GameObject* collider = CollisionGaList[i].get();
        TargetPrefab* t = GetTargetPrefabByCollisionGa(collider);
        if (!t) continue;
        if (t->ScoringRing) {
            ScoringRing = true;
            ScoringRingScore = std::max(ScoringRingScore, NameValue(*collider));
        } else if (!Contains(TargetPrefabList, t->gameObject())) {
            TargetPrefabList.emplace_back(t->gameObject());
        }
    }
    if (ScoringRing) {
        ShootEnd(true);
        return;
    }
    for (size_t i = 0; i < TargetPrefabList.size(); ++i) {
        GameObject* hit = TargetPrefabList[i].get();
        if (!hit || Contains(UsedTargetPrefabList, hit)) continue;
        UsedTargetPrefabList.emplace_back(hit);
        if (TargetPrefab* t = hit->GetComponent<TargetPrefab>()) AllScore += t->Score;
    }
    // Only the first ShootEnd counts: balloons popped before a board score with the board.
    bool popped = false;
    for (size_t i = 0; i < TargetPrefabList.size(); ++i) {
        GameObject* hit = TargetPrefabList[i].get();
        TargetPrefab* t = hit ? hit->GetComponent<TargetPrefab>() : nullptr;
        if (!t) continue;
        if (t->Balloon) {
            popped = popped || !t->Shooted;
            t->ShootToDead();
        } else if (t->FragileCargo) {
            t->ShootToDead();
            ShootEnd(false);
        } else {
            ShootEnd(true);
        }
        t->SetAudio();
    }
    // The arrow flies on through a burst balloon only toward another target: with none on its line
    // the flight ends at the balloon, so the score shows where and when it burst, as a bottle's does.
    if (popped && arrowState == ArrowState::Shoot && !TargetAhead(lastContact_)) ShootEnd(false);
}

bool Arrow::TargetAhead(const Vector3& from) {
    constexpr float kFarthest = 6000.0f;  // the catch-all wall and the ground end every line before
    Physics::RaycastAll(from, flightDirection_, kFarthest, 1u << kTargetLayer, aheadHits_);
    for (const RaycastHit& hit : aheadHits_) {
        GameObject* obj = hit.gameObject.get();
        if (!obj) continue;
        if (obj->name() == "Air" || obj->name() == "Plane") return false;
        const TargetPrefab* target = GetTargetPrefabByCollisionGa(obj);
        if (target && !target->Shooted) return true;
    }
    return false;
}

void Arrow::CheckAnimal(TargetPrefab* animal) {
    int best = 0;
    GameObject* body = animal ? animal->gameObject() : nullptr;
    for (size_t i = 0; i < CollisionGaList.size() && body; ++i) {
        GameObject* c = CollisionGaList[i].get();
        if (!c) continue;
        if (Ancestor(c, 3) == body || Ancestor(c, 2) == body) best = std::max(best, NameValue(*Ancestor(c, 1)));
    }
    AnimalScore = best;
    if (best > 0) animal->AnimalDead();
    ShootingServices::Get().Vibrate(50);
    ShootEnd(true);
}

}  // namespace qf
