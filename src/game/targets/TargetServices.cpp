/*
 * Supplies the default answers to what targets ask of the game, each forwarding to a manager or
 * returning a neutral value. The pointer results can be null, so callers have to test them.
 */
#include "game/targets/TargetServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/VibratorManager.h"

namespace qf {

Transform* TargetServices::TargetParent(Scene& scene) {
    // The data owner's parent wins when both the owner and its `TargetParent` exist; otherwise the
    // scene is searched by name, and null means neither was found.
    if (DataManager* data = DataManager::_inst.get(); data && data->TargetParent) return data->TargetParent->transform();
    GameObject* parent = scene.FindByName("TargetParent");
    return parent ? parent->transform() : nullptr;
}

GameObject* TargetServices::ChipsFor(const std::string& targetName) {
    DataManager* data = DataManager::_inst.get();
    return data ? data->GetChipsByTargetName(targetName) : nullptr;
}

float TargetServices::ChipsBoomPower() { return ConfigureManager::Current().ChipsBoomPower; }

void TargetServices::OneTargetCreate(TargetPrefab&) {}
void TargetServices::OneTargetDead() {}
int* TargetServices::TargetRange() { return nullptr; }
bool TargetServices::IsEdit() { return false; }

void TargetServices::PlayCue(AudioEnum cue) { AudioManager::PlayCue(cue); }

// A request made while no vibrator instance exists is dropped, not kept for later.
void TargetServices::Vibrate(int milliseconds) {
    if (VibratorManager* vibrator = VibratorManager::Instance()) vibrator->Vibrator(milliseconds);
}

Color TargetServices::WorldColor() { return Color::White(); }

}  // namespace qf
