#include "game/menus/MenuLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UISupplePanel.h"
#include "game/menus/UITutorialPanel.h"
#include "game/menus/UIUnLockPanel.h"

namespace qf {
namespace {
MenuLinks answers;
const ServiceSlot<MatchLinks>::Provider provider(answers);

void ShowMainMenu(bool show) {
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, show);
}
}  // namespace

bool MenuLinks::MenuScreensExist() {
    const UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get();
    return menu && menu->_UIChallengePanel;
}

void MenuLinks::StartStage(int stageId) {
    GameManager* gm = GameManager::_inst.get();
    if (!gm || !DataManager::_inst) return;
    std::optional<StageData> stage = DataManager::_inst->ReadDataPrefab(std::to_string(stageId));
    if (!stage) return;
    gm->GameStart_PVE(std::move(*stage));
}

// ---- the menus' start and results ------------------------------------------------------------------

void MenuLinks::StartMainMenuAndStageMap() {
    ShowMainMenu(true);
    const SaveManager* save = SaveManager::_inst.get();
    if (MenuScreensExist() && save && save->IsPassTutorial) return;
    ShowMainMenu(false);
    StartStage(1);
}

void MenuLinks::AfterResult(bool next) {
    if (MenuScreensExist()) return;
    const StageData* stage = GameManager::CurrentStage();
    if (next && stage) {
        const int following = stage->StageID + 1;
        if (SaveManager::_inst) SaveManager::_inst->playerData.NowHP(-1);
        ShowMainMenu(false);
        StartStage(following);
    } else if (UIManager::_inst) {
        UIWidgets::Show(UIManager::_inst->GaGameTitle, true);
    }
}

void MenuLinks::StageReset() {
    if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) area->StageReset();
}

// ---- what may follow a result ----------------------------------------------------------------------

bool MenuLinks::BowGiftPanelExists() { return static_cast<bool>(UIGotBowPanel::_inst); }

void MenuLinks::OpenBowGift(GameObject* made, GotBowType type) {
    UIGotBowPanel* gift = UIGotBowPanel::_inst.get();
    if (!gift && made) gift = made->GetComponent<UIGotBowPanel>();
    if (gift) gift->OpenGotBowPanel(type);
}

bool MenuLinks::UnLockNoticeExists() { return static_cast<bool>(UIUnLockPanel::_inst); }

void MenuLinks::OpenUnLockNotice(GameObject* made) {
    UIUnLockPanel* notice = UIUnLockPanel::_inst.get();
    if (!notice && made) notice = made->GetComponent<UIUnLockPanel>();
    if (notice) notice->OpenUnLockPanel();
}

void MenuLinks::OpenNextMissionData() {
    if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) area->OpenNextMissionDataPanelBegin();
}

void MenuLinks::ShowRateUs() {
    if (UIRateUsPanel* rateUs = UIRateUsPanel::_inst.get()) {
        Log::Info("此关卡未显示过RateUs222");
        rateUs->ShowPanel();
    }
}

// ---- offers ------------------------------------------------------------------------------------------

bool MenuLinks::OfferShowing() {
    return (UINoLivePanel::_inst && UIWidgets::IsShowing(UINoLivePanel::_inst->This_Ga)) ||
           (UISupplePanel::_inst && UIWidgets::IsShowing(UISupplePanel::_inst->This_Ga));
}

void MenuLinks::ShowNoLivePanel() {
    if (UINoLivePanel* noLive = UINoLivePanel::_inst.get()) noLive->ShowNoLivePanel();
}

void MenuLinks::HideNoLivePanel() {
    if (UINoLivePanel* noLive = UINoLivePanel::_inst.get(); noLive && noLive->isShowing()) noLive->Hide();
}

void MenuLinks::ShowSupplePanel(ShopType shopType) {
    if (UISupplePanel* supply = UISupplePanel::_inst.get()) supply->ShowSupplePanel(shopType);
}

void MenuLinks::CloseSupplePanel() {
    if (UISupplePanel* supply = UISupplePanel::_inst.get()) supply->CloseSupplePanel();
}

void MenuLinks::OpenSignInPanel() {
    if (UISignInPanel* signIn = UISignInPanel::GetOrCreate()) signIn->OpenSignInPanel();
}

// ---- the lesson ----------------------------------------------------------------------------------------

bool MenuLinks::TutorialExists() { return static_cast<bool>(UITutorialPanel::_inst); }

bool MenuLinks::TutorialShowing() {
    const UITutorialPanel* tutorial = UITutorialPanel::_inst.get();
    return tutorial && tutorial->gameObject()->activeInHierarchy();
}

// ---- rewards of finished videos ----------------------------------------------------------------------

void MenuLinks::PayNewDayGift() {
    if (UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get()) menu->GetNewDayGift();
}

void MenuLinks::PayLuckSpin() {
    if (UILuckRewardPanel* luck = UILuckRewardPanel::_inst.get()) luck->StartReward();
}

void MenuLinks::PaySignIn(bool doubled) {
    // The reward panel that announced the claim closes with it.
    if (UIDoubleRewardPanel* reward = UIDoubleRewardPanel::_inst.get(); reward && reward->isShowing())
        reward->GetReward(doubled);
    else if (UISignInPanel* signIn = UISignInPanel::_inst.get())
        signIn->GetReward(doubled);
}

}  // namespace qf
