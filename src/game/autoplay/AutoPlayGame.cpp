#include "game/autoplay/AutoPlayGame.h"
#include "game/autoplay/AutoPlayDuel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/menus/UITutorialPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include <string>

namespace qf {
namespace {

GameObject* ObjectOf(const Ref<Button>& button) { return button ? button->gameObject() : nullptr; }
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

bool AutoPlayGame::Ready() {
    return GameManager::_inst && DataManager::_inst && SaveManager::_inst && !DataManager::_inst->Dic_StageData.empty();
}

int AutoPlayGame::StageCount() {
    const DataManager* data = DataManager::_inst.get();
    if (!data) return 0;
    const int coins = static_cast<int>(ConfigureManager::Current().StageCoinList.size());
    int n = 0;
    while (n < coins && data->Dic_StageData.count(std::to_string(n + 1))) ++n;
    return n;
}

const StageData* AutoPlayGame::CurrentStage() { return GameManager::CurrentStage(); }

bool AutoPlayGame::TitleShowing() { return UIManager::_inst && Shown(UIManager::_inst->GaGameTitle); }

bool AutoPlayGame::TutorialShowing() {
    return UITutorialPanel::_inst && UITutorialPanel::_inst->gameObject()->activeInHierarchy();
}

bool AutoPlayGame::StartStage(int id) {
    GameManager* gm = GameManager::_inst.get();
    const DataManager* data = DataManager::_inst.get();
    if (!gm || !data) return false;
    auto stage = data->ReadDataPrefab(std::to_string(id));
    if (!stage) return false;
    if (UIManager* ui = UIManager::_inst.get(); ui && ui->Ga_UIMainMenuPanel) ui->Ga_UIMainMenuPanel->SetActive(false);
    gm->GameStart_PVE(std::move(*stage));
    return true;
}

bool AutoPlayGame::MatchRunning() { return GameManager::_inst && GameManager::_inst->OnceGameStart; }

bool AutoPlayGame::ResultShowing() {
    const UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    return pve && (Shown(pve->SuccessPanel) || Shown(pve->FailedPanel));
}

int AutoPlayGame::ResultStars() { return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->ResultStar : 0; }

int AutoPlayGame::ResultCoins() { return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->NewGetCoin : 0; }

void AutoPlayGame::LeaveResult() {
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    if (!pve) return;
    if (Shown(pve->SuccessPanel)) pve->ResultBtnClick(ObjectOf(pve->BtnSP_Menu));
    else if (Shown(pve->FailedPanel)) pve->ResultBtnClick(ObjectOf(pve->BtnFP_Menu));
}

bool AutoPlayGame::OfferShowing() { return UISupplePanel::_inst && Shown(UISupplePanel::_inst->This_Ga); }

void AutoPlayGame::DeclineOffer() {
    if (UISupplePanel* offer = UISupplePanel::_inst.get()) offer->BtnClick(ObjectOf(offer->BtnClose));
}

Player* AutoPlayGame::Rig() {
    Player* rig = Player::_inst.get();
    return rig && rig->isActiveAndEnabled() ? rig : nullptr;
}

int AutoPlayGame::Points() {
    if (GameManager::_inst && GameManager::_inst->gameType == GameType::PVP) return AutoPlayDuel::Points();
    return UIPVEFightPanel::_inst ? UIPVEFightPanel::_inst->NowPoint : 0;
}

void AutoPlayGame::LiveTargets(std::vector<Ref<TargetPrefab>>& out) {
    out.clear();
    const GameManager* gm = GameManager::_inst.get();
    if (!gm) return;
    for (const Ref<TargetPrefab>& t : gm->TargetList)
        if (TargetPrefab* target = t.get(); target && !target->Shooted && target->gameObject()->activeInHierarchy())
            out.push_back(t);
}

}  // namespace qf
