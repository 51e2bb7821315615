#pragma once
// The menus' answers to what the match asks of them (MatchLinks): the main menu and the stage map,
// the panels that follow a result, the offers, the lesson and the video rewards of the menu panels.
#include "game/match/MatchLinks.h"

namespace qf {

class MenuLinks : public MatchLinks {
public:
    // The main menu and the stage map start (MainMenuStart, StartGame): a player who has not
    // passed the lesson goes straight into stage 1.
    void StartMainMenuAndStageMap() override;
    // The map stays on screen (it shows behind the result): nothing is spent or started here.
    void AfterResult(bool next) override;
    void StageReset() override;
    bool BowGiftPanelExists() override;
    void OpenBowGift(GameObject* made, GotBowType type) override;
    bool UnLockNoticeExists() override;
    void OpenUnLockNotice(GameObject* made) override;
    void OpenNextMissionData() override;
    void ShowRateUs() override;
    bool OfferShowing() override;
    // The offer opens over the map, so that declining it leaves the map, not the range.
    void ShowNoLivePanel() override;
    void HideNoLivePanel() override;
    void ShowSupplePanel(ShopType shopType) override;
    void CloseSupplePanel() override;
    // Makes the sign-in calendar from the UI root's template when it does not exist, and opens it.
    void OpenSignInPanel() override;
    bool TutorialExists() override;
    bool TutorialShowing() override;
    void PayNewDayGift() override;
    void PayLuckSpin() override;
    // The sign-in claim, through the reward panel when it shows (which then closes).
    void PaySignIn(bool doubled) override;
};

}  // namespace qf
