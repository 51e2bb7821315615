#include "game/match/MatchLinks.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/match/GotBowType.h"
#include "game/data/SaveManager.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/audio/AudioManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TargetAnimation.h"

namespace qf {

MatchLinks::Pending MatchLinks::pending;

namespace {
GameManager* Controller() { return GameManager::_inst.get(); }
}  // namespace

bool MatchLinks::MatchRunning() { return Controller() && Controller()->OnceGameStart; }

void MatchLinks::EndMatchRunning() {
    if (GameManager* gm = Controller()) gm->OnceGameStart = false;
}

const StageData* MatchLinks::Stage() {
    GameManager* gm = Controller();
    return gm && gm->NowStageData ? &*gm->NowStageData : nullptr;
}

bool MatchLinks::ZombieDead() { return Controller() && Controller()->gameZombieState == GameZombieState::Dead; }

bool MatchLinks::IsVideoDownLoad() { return Controller() && Controller()->IsVideoDownLoad(); }

void MatchLinks::SetControllerVideoState(WatchVideoState state) {
    if (GameManager* gm = Controller()) gm->watchVideoState = state;
}

void MatchLinks::SetLastStage(int stageId) {
    if (GameManager* gm = Controller()) gm->LastStage = stageId;
}

void MatchLinks::CheckShowRateUs() {
    if (GameManager* gm = Controller()) gm->CheckShowRateUs();
}

void MatchLinks::UnlockAllStages(int maxNumber) {
    if (GameManager* gm = Controller()) gm->UnlockAllStages(maxNumber);
}

void MatchLinks::ReviveAnimals() {
    GameManager* gm = Controller();
    if (!gm) return;
    for (const Ref<TargetPrefab>& target : gm->TargetList) {
        if (!target || !target->Animal) continue;
        target->Shooted = false;
        if (TargetAnimation* motion = target->GetComponent<TargetAnimation>()) {
            motion->AnimationStop();
            motion->AnimationPlay();
        }
    }
}

void MatchLinks::StartStage(int stageId) {
    GameManager* gm = Controller();
    if (!gm || !DataManager::_inst) return;
    std::optional<StageData> stage = DataManager::_inst->ReadDataPrefab(std::to_string(stageId));
    if (!stage) return;
    gm->NowStageData = std::move(stage);
    gm->GameStart_PVE();
}

void MatchLinks::SetRigEnabled(bool enabled) {
    if (Player* rig = Player::_inst.get()) rig->SetEnabled(enabled);
}

void MatchLinks::ShowRig(bool show) {
    if (Player* rig = Player::_inst.get()) rig->gameObject()->SetActive(show);
}

void MatchLinks::AimResetForNewGame() {
    if (Player* rig = Player::_inst.get()) rig->AimReset(true);
}
float MatchLinks::WindPower() { return Player::_inst ? Player::_inst->WindPower : 0.0f; }
float MatchLinks::WindJD() { return Player::_inst ? Player::_inst->WindJD : 0.0f; }

void MatchLinks::PauseArrow(Arrow* arrow, bool pause) {
    if (arrow) arrow->SetPause(pause);
}

void MatchLinks::PlayCue(AudioEnum cue, float waitTime) {
    if (AudioManager* audio = AudioManager::_inst.get()) audio->CreateAudio(cue, false, waitTime);
}

GameObject* MatchLinks::Effect(const std::string& name) { return Resources::LoadPrefab(name); }

Image* MatchLinks::FadeImage() {
    if (!UIManager::_inst) return nullptr;
    Transform* t = UIManager::_inst->transform()->Find("WhitePanel");
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

int MatchLinks::ChosenMission() {
    const StageData* stage = Stage();
    return stage ? stage->StageID : 0;
}

void MatchLinks::ShowMainMenu() {
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, true);
}

bool MatchLinks::MenuScreensExist() {
    const UIManager* root = UIManager::_inst.get();
    return root && root->Ga_UIMainMenuPanel && root->Ga_UIMainMenuPanel->transform()->childCount() > 0;
}

void MatchLinks::StartMainMenuAndStageMap() {
    ShowMainMenu();
    const SaveManager* save = SaveManager::_inst.get();
    if (MenuScreensExist() && save && save->IsPassTutorial) return;
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, false);
    StartStage(1);
}

void MatchLinks::StageReset() {
    if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) area->StageReset();
}

void MatchLinks::AfterResult(bool next) {
    if (MenuScreensExist()) return;
    const StageData* stage = Stage();
    if (next && stage) {
        const int following = stage->StageID + 1;
        if (SaveManager::_inst) SaveManager::_inst->playerData.NowHP(-1);
        if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, false);
        StartStage(following);
    } else if (UIManager::_inst) {
        UIWidgets::Show(UIManager::_inst->GaGameTitle, true);
    }
}

void MatchLinks::OpenSignInPanel() {
    if (!UISignInPanel::_inst && UIManager::_inst) UIManager::_inst->CreatePopUp(UIManager::_inst->Prefab_UISignInPanel);
    ++pending.signInOpens;
}

void MatchLinks::OpenBowGift(GameObject* made, int gotBowType) {
    UIGotBowPanel* gift = UIGotBowPanel::_inst.get();
    if (!gift && made) gift = made->GetComponent<UIGotBowPanel>();
    if (gift) gift->OpenGotBowPanel(static_cast<GotBowType>(gotBowType));
}

bool MatchLinks::BowGiftPanelExists() { return static_cast<bool>(UIGotBowPanel::_inst); }
void MatchLinks::RefreshEquipmentBowList() {}
bool MatchLinks::IncomePanelShowing() { return false; }

}  // namespace qf
