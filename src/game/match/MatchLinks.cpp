#include "game/match/MatchLinks.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/equipment/DataManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/progression/SaveManager.h"
#include "game/services/AdsManager.h"

namespace qf {

MatchLinks::StandIn MatchLinks::standIn;

bool MatchLinks::MatchRunning() { return standIn.matchRunning; }
void MatchLinks::EndMatchRunning() { standIn.matchRunning = false; }
const StageData* MatchLinks::Stage() { return standIn.stage ? &*standIn.stage : nullptr; }
bool MatchLinks::ZombieDead() { return standIn.zombieState == 2; }

bool MatchLinks::IsVideoDownLoad() {
    const bool ready = AdsManager::IsRewardVideoLoaded();
    standIn.controllerVideoState = ready ? WatchVideoState::DownLoadSuc : WatchVideoState::DownLoadFail;
    return ready;
}

void MatchLinks::SetControllerVideoState(WatchVideoState state) { standIn.controllerVideoState = state; }
void MatchLinks::SetLastStage(int stageId) { standIn.lastStage = stageId; }
void MatchLinks::CheckShowRateUs() { ++standIn.rateUsChecks; }
void MatchLinks::UnlockAllStages(int maxNumber) { standIn.unlockedStages = maxNumber; }
void MatchLinks::ReviveAnimals() { ++standIn.animalRevivals; }
void MatchLinks::StartStage(int stageId) {
    standIn.startedStages.push_back(stageId);
    std::optional<StageData> stage =
        DataManager::_inst ? DataManager::_inst->ReadDataPrefab(std::to_string(stageId)) : std::nullopt;
    if (!stage) return;
    StartMatch(*stage);
}

void MatchLinks::StartMatch(const StageData& stage) {
    standIn.stage = stage;
    standIn.matchRunning = true;
    standIn.zombieState = 0;
    UIManager* root = UIManager::_inst.get();
    if (!root) return;
    if (!UIPVEFightPanel::_inst) root->Ga_UIPVEFightPanel = root->CreateFullScreenPanel(root->Prefab_UIPVEFightPanel);
    UIPVEFightPanel* panel = UIPVEFightPanel::_inst.get();
    if (!panel) return;
    panel->gameObject()->SetActive(true);
    panel->transform()->SetLocalScale(Vector3(1));
    panel->PVEStart();
}

void MatchLinks::SetRigEnabled(bool enabled) { standIn.rigEnabled = enabled; }
void MatchLinks::ShowRig(bool show) { standIn.rigShown = show; }
void MatchLinks::AimResetForNewGame() { ++standIn.aimResets; }
float MatchLinks::WindPower() { return standIn.windPower; }
float MatchLinks::WindJD() { return standIn.windJD; }
void MatchLinks::PauseArrow(Component* arrow, bool pause) {
    if (arrow) standIn.arrowPauses.emplace_back(arrow, pause);
}

void MatchLinks::PlayCue(AudioEnum cue, float waitTime) { standIn.cues.push_back({cue, waitTime}); }

GameObject* MatchLinks::Effect(const std::string& name) { return Resources::LoadPrefab(name); }

Image* MatchLinks::FadeImage() {
    if (!UIManager::_inst) return nullptr;
    Transform* t = UIManager::_inst->transform()->Find("WhitePanel");
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

int MatchLinks::ChosenMission() {
    if (standIn.chosenMission > 0) return standIn.chosenMission;
    const StageData* stage = Stage();
    return stage ? stage->StageID : 0;
}

void MatchLinks::ShowMainMenu() {
    ++standIn.mainMenuShows;
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, true);
}

void MatchLinks::StartMainMenuAndStageMap() {
    ShowMainMenu();
    StartStage(1);
}

void MatchLinks::StageReset() {
    ++standIn.stageResets;
    if (SaveManager::_inst) SaveManager::_inst->playerData.NowHP(-1);
    if (const StageData* stage = Stage()) StartStage(stage->StageID);
}

void MatchLinks::AfterResult(bool next) {
    standIn.afterResults.push_back(next);
    const StageData* stage = Stage();
    if (next && stage) {
        StartStage(stage->StageID + 1);
    } else if (UIManager::_inst) {
        UIWidgets::Show(UIManager::_inst->GaGameTitle, true);
    }
}

void MatchLinks::OpenSignInPanel() { ++standIn.signInOpens; }
void MatchLinks::OpenBowGift(int gotBowType) { standIn.bowGifts.push_back(gotBowType); }
void MatchLinks::RefreshEquipmentBowList() {}
bool MatchLinks::IncomePanelShowing() { return false; }
bool MatchLinks::BowGiftPanelExists() { return false; }

}  // namespace qf
