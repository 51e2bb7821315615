#include "game/shooting/ShootingServices.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/data/SaveManager.h"
#include "game/audio/AudioManager.h"
#include "game/services/VibratorManager.h"

namespace qf {
namespace {

ShootingServices defaultServices;
ShootingServices* installed = nullptr;

}  // namespace

ShootingServices& ShootingServices::Get() { return installed ? *installed : defaultServices; }
void ShootingServices::Install(ShootingServices* services) { installed = services; }

void ShootingServices::SetTargetListPause() {
    if (GameManager* match = GameManager::_inst.get()) match->SetTargetListPause();
}

void ShootingServices::SetTargetListPlay() {
    if (GameManager* match = GameManager::_inst.get()) match->SetTargetListPlay();
}

void ShootingServices::SetLayer(GameObject& object, int layer) { GameManager::SetLayer(&object, layer); }

void ShootingServices::SetMatchCamerasEnabled(bool enabled) {
    GameManager* match = GameManager::_inst.get();
    if (!match) return;
    // The match controller shows its cameras by their objects, so they are hidden the same way.
    if (match->MainCamera) match->MainCamera->gameObject()->SetActive(enabled);
    if (match->AimCamera) match->AimCamera->gameObject()->SetActive(enabled);
}

const StageData* ShootingServices::NowStage() {
    GameManager* match = GameManager::_inst.get();
    return match && match->NowStageData ? &*match->NowStageData : nullptr;
}

bool ShootingServices::PveHud(int& nowArrows, float& gameTime) {
    UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get();
    if (!hud) return false;
    nowArrows = hud->NowArrows;
    gameTime = hud->GameTime;
    return true;
}

void ShootingServices::ShowNewWind() {
    if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) hud->SetNewWind();
}

void ShootingServices::PlayCue(int cue) {
    if (AudioManager* audio = AudioManager::_inst.get()) audio->CreateAudio(static_cast<AudioEnum>(cue));
}

void ShootingServices::StopCue(int cue) {
    if (AudioManager* audio = AudioManager::_inst.get()) audio->CreateAudio(static_cast<AudioEnum>(cue), true);
}

void ShootingServices::Vibrate(int milliseconds) {
    if (VibratorManager* vibrator = VibratorManager::Instance()) vibrator->Vibrator(milliseconds);
}


bool ShootingServices::IsEdit() {
    UIManager* ui = UIManager::_inst.get();
    return ui && ui->IsEdit;
}

// SEAM: the duel's score reports come with the duel.
void ShootingServices::ReportPlayerScore(int score) {
    const GameManager* match = GameManager::_inst.get();
    if (!match || match->gameType != GameType::PVE) return;
    if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) hud->GetScore(score);
}
void ShootingServices::ReportAiScore(int) {}
bool ShootingServices::NoBowInertia() { return UIManager::_inst && UIManager::_inst->GM_NoBowInertia; }
bool ShootingServices::NoWind() { return UIManager::_inst && UIManager::_inst->GM_NoWind; }
void ShootingServices::Flash(Arrow& arrow) {
    if (UIManager* ui = UIManager::_inst.get()) ui->Flash(&arrow);
}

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

GameObject* ShootingServices::EquipmentModel(const std::string& meshName) { return Resources::LoadPrefab(meshName); }
GameObject* ShootingServices::Effect(const std::string& name) { return Resources::LoadPrefab(name); }

float ShootingServices::BowPower() { return DataManager::_inst ? DataManager::_inst->GetBowPower() : 1.0f; }
float ShootingServices::DrawSpeed() { return DataManager::_inst ? DataManager::_inst->GetDrawSpeed() : 1.0f; }
float ShootingServices::WindCost() { return DataManager::_inst ? DataManager::_inst->GetWindCost() : 1.0f; }
float ShootingServices::MagnifierDistance() {
    return DataManager::_inst ? DataManager::_inst->GetMagnifierDistance() : 36.0f;
}

}  // namespace qf
