/*
 * Bursts a broken target's debris. The pieces below the debris object are recorded once, then
 * BeginByCollider gives each a rigid body, a tint and a layer and starts two tweens: one grows a
 * sphere that pushes the pieces, the other waits out the lifetime and removes the debris.
 */
#include "game/targets/Chips.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/targets/TargetServices.h"

namespace qf {

QF_REGISTER_COMPONENT(Chips);

namespace {
constexpr int kBabyDebrisLayer = 13;
}  // namespace

void Chips::Reflect(FieldVisitor& v) {
    v.Field("ChipList", ChipList);
    v.Field("ChipPosList", ChipPosList);
    v.Field("ChipRotList", ChipRotList);
    v.Field("TargetMass", TargetMass);
    v.Method("BeginByCollider", this, &Chips::BeginByCollider);
}

void Chips::Start() {
    // A list that is already filled is kept, whether it came from the fields or from an earlier
    // burst.
    if (ChipList.empty()) RecordPieces();
}

// Fills three parallel lists, so one index means the same piece in each.
void Chips::RecordPieces() {
    ChipList.clear();
    ChipPosList.clear();
    ChipRotList.clear();
    // Depth first, children in sibling order, the debris object itself left out.
    std::vector<Transform*> stack(transform()->children().rbegin(), transform()->children().rend());
    while (!stack.empty()) {
        Transform* piece = stack.back();
        stack.pop_back();
        ChipList.emplace_back(piece);
        ChipPosList.push_back(piece->localPosition());
        ChipRotList.push_back(piece->localEulerAngles());
        // Children go on in reverse so that the first is popped next: A with children A1 and A2,
        // then B, is recorded as A, A1, A2, B.
        stack.insert(stack.end(), piece->children().rbegin(), piece->children().rend());
    }
}

void Chips::BeginByCollider(bool SetBaby) {
    // The burst may be asked for before Start has run, so the pieces are recorded here if need be.
    if (ChipList.empty()) RecordPieces();
    TargetServices& services = TargetServices::Get();
    const Color tint = services.WorldColor();
    for (const Ref<Transform>& piece : ChipList) {
        // A piece may have been destroyed since it was recorded.
        if (!piece) continue;
        GameObject* go = piece->gameObject();
        Rigidbody* body = go->GetComponent<Rigidbody>();
        if (!body) body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(true);
        body->SetMass(1.0f);
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
        if (auto* mesh = go->GetComponent<MeshRenderer>()) mesh->material()->color = tint;
        go->SetLayer(SetBaby ? kBabyDebrisLayer : 0);
    }

    Scene* scene = gameObject()->scene();
    // The invisible sphere that grows from the burst centre and shoves the pieces apart.
    GameObject* sphere = scene->CreateGameObject("sphere");
    sphere->transform()->SetPosition(TargetMass ? TargetMass->transform()->position() : transform()->position());
    sphere->transform()->SetLocalScale(Vector3(0));
    sphere->AddComponent<SphereCollider>();
    // Kinematic, so the pieces cannot push the sphere back while the tween scales it.
    sphere->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Ref<GameObject> sphereRef(sphere);
    // The callback holds a Ref and tests it, since the sphere may be gone before the tween ends.
    Tweens::Scale(sphere->transform(), services.ChipsBoomPower(), kPushTime).OnComplete([sphereRef] {
        if (sphereRef) Destroy(sphereRef.get());
    });

    GameObject* wait = scene->CreateGameObject("wait");
    Ref<GameObject> waitRef(wait);
    Ref<GameObject> self(gameObject());
    // The delay runs on an object of its own, which removes itself even when the debris has gone
    // earlier.
    Tweens::Delay(wait, kLifetime).OnComplete([waitRef, self] {
        if (waitRef) Destroy(waitRef.get());
        if (self) Destroy(self.get());
    });
}

}  // namespace qf
