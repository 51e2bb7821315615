/*
 * Forwards the match's requests to whichever menu panels exist at that moment. A file-local
 * MenuLinks object is registered through the MatchLinks service slot, and the methods look panels
 * up by their _inst at call time, keeping no state here. Where a request concerns the map, an open
 * challenge map takes precedence over the stage panels. A missing panel usually means the request
 * is dropped without an error; a missing stage map at the start is logged.
 */
#include "game/menus/MenuLinks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIChallengePanel.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include "game/menus/UIStageMap.h"
#include "game/menus/UISupplePanel.h"
#include "game/menus/UITutorialPanel.h"
#include "game/menus/UIUnLockPanel.h"

namespace qf {
namespace {
// Must stay above provider: objects in one source file are constructed in order of declaration, so
// answers exists before it is registered and is destroyed after provider.
MenuLinks answers;
const ServiceSlot<MatchLinks>::Provider provider(answers);

// The map the player came from: the challenge map while it is open, else the stage map.
void ShowMap() {
    // The branch uses _inst without a check, so IsOpen may be true only while the challenge panel
    // exists.
    if (UIChallengePanel::IsOpen()) {
        UIChallengePanel::_inst->ShowChallengeMap();
    } else if (UIStageMap* map = UIStageMap::_inst.get()) {
        map->ShowMap();
    }
}
}  // namespace

// ---- the menus' start and results ------------------------------------------------------------------

void MenuLinks::StartMainMenuAndStageMap() {
    // Shown before _inst is read, because a menu that has not woken yet may not be found through
    // it.
    if (UIManager::_inst) UIWidgets::Show(UIManager::_inst->Ga_UIMainMenuPanel, true);
    if (UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get()) menu->MainMenuStart();
    ShowMap();
    if (UIStageMainPanel* areas = UIStageMainPanel::_inst.get()) {
        // Comes last: this may lead straight into a stage, so the menu and the map are set up by
        // then.
        areas->StartGame();
    } else {
        Log::Error("MenuLinks: there is no stage map to start the game from");
    }
}

// The argument is ignored: the map is shown the same way whether or not the player goes on to the
// next stage.
void MenuLinks::AfterResult(bool) {
    ShowMap();
    // Back on the challenge map, a mission the win opened is celebrated.
    if (UIChallengePanel::IsOpen()) UIChallengePanel::_inst->RefreshMissionBtn();
}

void MenuLinks::StageReset() {
    // The reset goes to one place: the open challenge map, else the stage area panel, else the map
    // is merely shown.
    if (UIChallengePanel::IsOpen()) {
        UIChallengePanel::_inst->StageReset();
    } else if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) {
        area->StageReset();
    } else {
        ShowMap();
    }
}

// ---- what may follow a result ----------------------------------------------------------------------

bool MenuLinks::BowGiftPanelExists() { return static_cast<bool>(UIGotBowPanel::_inst); }

void MenuLinks::OpenBowGift(GameObject* made, GotBowType type) {
    UIGotBowPanel* gift = UIGotBowPanel::_inst.get();
    // An instance already registered wins; otherwise the panel is looked up on the object the
    // caller has just made, which covers a panel that has not set _inst yet. With neither, nothing
    // opens.
    if (!gift && made) gift = made->GetComponent<UIGotBowPanel>();
    if (gift) gift->OpenGotBowPanel(type);
}

bool MenuLinks::UnLockNoticeExists() { return static_cast<bool>(UIUnLockPanel::_inst); }

void MenuLinks::OpenUnLockNotice(GameObject* made) {
    UIUnLockPanel* notice = UIUnLockPanel::_inst.get();
    // The same order as in OpenBowGift: the registered notice first, then the one on the new
    // object.
    if (!notice && made) notice = made->GetComponent<UIUnLockPanel>();
    if (notice) notice->OpenUnLockPanel();
}

// Unlike StageReset, this has no fallback to the map: without an open challenge map or a stage
// area panel, nothing happens.
void MenuLinks::OpenNextMissionData() {
    if (UIChallengePanel::IsOpen()) {
        UIChallengePanel::_inst->OpenNextMissionDataPanelBegin();
    } else if (UIStageAreaPanel* area = UIStageAreaPanel::_inst.get()) {
        area->OpenNextMissionDataPanelBegin();
    }
}

void MenuLinks::ShowRateUs() {
    if (UIRateUsPanel* rateUs = UIRateUsPanel::_inst.get()) {
        Log::Info("此关卡未显示过RateUs222");
        rateUs->ShowPanel();
    }
}

// ---- offers ------------------------------------------------------------------------------------------

bool MenuLinks::OfferShowing() {
    // Existing is not enough: one of the two offers must have its This_Ga active together with all
    // its parents.
    return (UINoLivePanel::_inst && UIWidgets::IsShowing(UINoLivePanel::_inst->This_Ga)) ||
           (UISupplePanel::_inst && UIWidgets::IsShowing(UISupplePanel::_inst->This_Ga));
}

void MenuLinks::ShowNoLivePanel() {
    // The map goes up even when there is no panel to make the offer.
    ShowMap();
    if (UINoLivePanel* noLive = UINoLivePanel::_inst.get()) noLive->ShowNoLivePanel();
}

void MenuLinks::HideNoLivePanel() {
    // Hide is called on a showing panel alone, so a request with no offer up has no effect.
    if (UINoLivePanel* noLive = UINoLivePanel::_inst.get(); noLive && noLive->isShowing()) noLive->Hide();
}

void MenuLinks::ShowSupplePanel(ShopType shopType) {
    if (UISupplePanel* supply = UISupplePanel::_inst.get()) supply->ShowSupplePanel(shopType);
}

void MenuLinks::CloseSupplePanel() {
    if (UISupplePanel* supply = UISupplePanel::_inst.get()) supply->CloseSupplePanel();
}

void MenuLinks::OpenSignInPanel() {
    // The one panel here that is created on demand; a null result, when it cannot be made, leaves
    // the request without effect.
    if (UISignInPanel* signIn = UISignInPanel::GetOrCreate()) signIn->OpenSignInPanel();
}

// ---- the lesson ----------------------------------------------------------------------------------------

bool MenuLinks::TutorialExists() { return static_cast<bool>(UITutorialPanel::_inst); }

bool MenuLinks::TutorialShowing() {
    const UITutorialPanel* tutorial = UITutorialPanel::_inst.get();
    // Stricter than TutorialExists: a lesson panel that exists but is hidden, itself or through a
    // parent, gives false.
    return tutorial && tutorial->gameObject()->activeInHierarchy();
}

// ---- rewards of finished videos ----------------------------------------------------------------------

void MenuLinks::PayNewDayGift() {
    if (UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get()) menu->GetNewDayGift();
}

void MenuLinks::PayLuckSpin() {
    if (UILuckRewardPanel* luck = UILuckRewardPanel::_inst.get()) luck->StartReward();
}

// Exactly one panel gets the claim. A reward panel that exists but is not showing is passed over,
// and the sign-in panel pays instead; calling both would hand the claim on twice.
void MenuLinks::PaySignIn(bool doubled) {
    // The reward panel that announced the claim closes with it.
    if (UIDoubleRewardPanel* reward = UIDoubleRewardPanel::_inst.get(); reward && reward->isShowing())
        reward->GetReward(doubled);
    else if (UISignInPanel* signIn = UISignInPanel::_inst.get())
        signIn->GetReward(doubled);
}

}  // namespace qf
