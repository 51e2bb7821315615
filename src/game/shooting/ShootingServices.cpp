/*
 * Answers the bow rig with fixed values in the first group and by forwarding to the game's
 * managers in the second. The data, save and vibration owners are looked up afresh on every call,
 * so no pointer is kept here and an owner may appear or go between calls. An equipment model takes
 * two steps: ChosenMeshName turns a slot into a model name, and EquipmentModel turns that name
 * into the template that Player::ReplaceModel copies.
 */
#include "game/shooting/ShootingServices.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/services/VibratorManager.h"

namespace qf {

// ---- the floors above: neutral answers ------------------------------------------------------------

void ShootingServices::SetTargetListPause() {}
void ShootingServices::SetTargetListPlay() {}
void ShootingServices::SetLayer(GameObject&, int) {}
void ShootingServices::SetMatchCamerasEnabled(bool) {}
const StageData* ShootingServices::NowStage() { return nullptr; }
// Returning false leaves both output arguments untouched, so a caller may read them only after
// true.
bool ShootingServices::PveHud(int&, float&) { return false; }
void ShootingServices::ReportPlayerScore(int) {}
void ShootingServices::ReportAiScore(int) {}
bool ShootingServices::IsEdit() { return false; }
bool ShootingServices::NoBowInertia() { return false; }
bool ShootingServices::NoWind() { return false; }
void ShootingServices::Flash(Arrow&) {}

// ---- the floors below ---------------------------------------------------------------------------

void ShootingServices::PlayCue(AudioEnum cue) { AudioManager::PlayCue(cue); }
void ShootingServices::StopCue(AudioEnum cue) { AudioManager::StopCue(cue); }

void ShootingServices::Vibrate(int milliseconds) {
    if (VibratorManager* vibrator = VibratorManager::Instance()) vibrator->Vibrator(milliseconds);
}

// Goes from slot to the chosen id in the save, then to the item and its model name. A missing
// owner, an unlisted slot or an unknown id ends in "", which ReplaceModel logs before it stops.
std::string ShootingServices::ChosenMeshName(EquipmentType slot) {
    DataManager* data = DataManager::_inst.get();
    SaveManager* save = SaveManager::_inst.get();
    if (!data || !save) return "";
    int id = 0;
    switch (slot) {
        case EquipmentType::弓: id = save->playerData.NowChooseBow; break;
        case EquipmentType::箭: id = save->playerData.NowChooseArrow; break;
        case EquipmentType::瞄准镜: id = save->playerData.NowChooseAim; break;
        default: return "";
    }
    const EquipmentDataPrefab* item = data->FindEquipment(id);
    return item ? item->equipmentMeshName : "";
}

GameObject* ShootingServices::EquipmentModel(const std::string& meshName) {
    return DataManager::_inst ? DataManager::_inst->GetBowPrefabByName(meshName) : nullptr;
}

GameObject* ShootingServices::Effect(const std::string& name) {
    return DataManager::_inst ? DataManager::_inst->GetEffectByName(name) : nullptr;
}

// The fallback 1.0 is neutral for a factor: speeds stay unscaled, and for WindCost the full wind
// acts.
float ShootingServices::BowPower() { return DataManager::_inst ? DataManager::_inst->GetBowPower() : 1.0f; }
float ShootingServices::DrawSpeed() { return DataManager::_inst ? DataManager::_inst->GetDrawSpeed() : 1.0f; }
float ShootingServices::WindCost() { return DataManager::_inst ? DataManager::_inst->GetWindCost() : 1.0f; }
float ShootingServices::MagnifierDistance() {
    return DataManager::_inst ? DataManager::_inst->GetMagnifierDistance() : 36.0f;
}

}  // namespace qf
