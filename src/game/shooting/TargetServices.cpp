#include "game/shooting/TargetServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/shooting/TargetPrefab.h"

namespace qf {
namespace {
TargetServices* installed = nullptr;
}  // namespace

TargetServices& TargetServices::Get() {
    static TargetServices defaults;
    return installed ? *installed : defaults;
}

void TargetServices::Install(TargetServices* services) { installed = services; }

// SEAM: the managers below land on main later; until then these answer defaults.
void TargetServices::OneTargetCreate(TargetPrefab&) {}
void TargetServices::OneTargetDead() {}

Transform* TargetServices::TargetParent(Scene& scene) {
    GameObject* parent = scene.FindByName("TargetParent");
    return parent ? parent->transform() : nullptr;
}

int* TargetServices::TargetRange() { return nullptr; }
bool TargetServices::IsEdit() { return false; }
void TargetServices::PlayCue(int) {}
void TargetServices::Vibrate(int) {}
GameObject* TargetServices::ChipsFor(const std::string&) { return nullptr; }
float TargetServices::ChipsBoomPower() { return 1.0f; }
Color TargetServices::WorldColor() { return Color::White(); }

}  // namespace qf
