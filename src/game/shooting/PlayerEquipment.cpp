// The bow rig's models of the equipment in use.
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/shooting/ShootingServices.h"

namespace qf {
namespace {

// ReplaceModel puts the whole copied tree on this layer, whichever layers the template's objects
// had.
constexpr int kModelLayer = 10;  // drawn by the aim camera (and the arrow camera)

void SetLayerDeep(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform()->children()) SetLayerDeep(*child->gameObject(), layer);
}

// A null holder and a missing child both give nullptr, which ReplaceModel takes as: remove the old
// model and place none.
Transform* ChildOf(const Ref<GameObject>& holder, const char* name) {
    return holder ? holder->transform()->Find(name) : nullptr;
}

}  // namespace

void Player::ReplaceModel(Ref<GameObject>& model, const std::string& meshName, Transform* parent) {
    // The old model goes before any check, so each early return below leaves `model` null instead
    // of showing equipment that is no longer in use.
    if (model) DestroyImmediate(model.get());
    model.Reset();
    if (!parent) return;
    // This test has to follow the parent check, because the message reads the parent's name.
    if (meshName.empty()) {
        Log::Error("bow rig: no equipment in use for a model under '" + parent->gameObject()->name() + "'");
        return;
    }
    GameObject* original = ShootingServices::Get().EquipmentModel(meshName);
    if (!original) {
        Log::Error("bow rig: no model named '" + meshName + "'");
        return;
    }
    GameObject* copy = Instantiate(original, parent);
    if (!copy) return;
    Transform* t = copy->transform();
    // The holder alone decides size and pose: whatever local scale, position and rotation the copy
    // brought along is overwritten.
    t->SetLocalScale(Vector3(1.0f));
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
    SetLayerDeep(*copy, kModelLayer);
    model = Ref<GameObject>(copy);
}

void Player::SetBow() {
    ReplaceModel(Mesh_Bow, ShootingServices::Get().ChosenMeshName(EquipmentType::弓), ChildOf(Ga_Bow, "Bow"));
}

void Player::SetArrow() {
    // The model goes into the template arrow, so every arrow made afterwards carries it.
    Transform* holder = ArrowPrefab ? ArrowPrefab->transform()->Find("Prefab") : nullptr;
    ReplaceModel(Mesh_Arrow, ShootingServices::Get().ChosenMeshName(EquipmentType::箭), holder);
}

void Player::SetAim() {
    // The scope model hangs directly under MagnifierMass, with no named child in between as for
    // the bow and the arrow.
    ReplaceModel(Mesh_Aim, ShootingServices::Get().ChosenMeshName(EquipmentType::瞄准镜),
                 MagnifierMass ? MagnifierMass->transform() : nullptr);
}

}  // namespace qf
