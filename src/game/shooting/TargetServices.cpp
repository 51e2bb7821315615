#include "game/shooting/TargetServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/equipment/DataManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/TargetPrefab.h"
#include "game/stage/WorldManager.h"

namespace qf {
namespace {
TargetServices* installed = nullptr;
}  // namespace

TargetServices& TargetServices::Get() {
    static TargetServices defaults;
    return installed ? *installed : defaults;
}

void TargetServices::Install(TargetServices* services) { installed = services; }

Transform* TargetServices::TargetParent(Scene& scene) {
    if (DataManager* data = DataManager::_inst.get(); data && data->TargetParent) return data->TargetParent->transform();
    GameObject* parent = scene.FindByName("TargetParent");
    return parent ? parent->transform() : nullptr;
}

GameObject* TargetServices::ChipsFor(const std::string& targetName) {
    DataManager* data = DataManager::_inst.get();
    return data ? data->GetChipsByTargetName(targetName) : nullptr;
}

float TargetServices::ChipsBoomPower() { return ConfigureManager::Current().ChipsBoomPower; }

Color TargetServices::WorldColor() {
    const WorldManager* world = WorldManager::_inst.get();
    return world ? world->WorldColor : Color::White();
}

// SEAM: the match controller (GameManager), the UI root (UIManager), the cue player
// (AudioManager) and the vibration bridge are not in the game yet;
// until they are, these calls reach nothing.
void TargetServices::OneTargetCreate(TargetPrefab&) {}
void TargetServices::OneTargetDead() {}
int* TargetServices::TargetRange() { return nullptr; }
bool TargetServices::IsEdit() { return false; }
void TargetServices::PlayCue(int) {}
void TargetServices::Vibrate(int) {}


}  // namespace qf
