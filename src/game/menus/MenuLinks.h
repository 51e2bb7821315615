#pragma once
// The menus' answers to what the match asks of them (MatchLinks): the main menu and the stage map,
// the panels that follow a result, the offers, the lesson and the video rewards of the menu panels.
#include "game/match/MatchLinks.h"

namespace qf {

class MenuLinks : public MatchLinks {
public:
    // The main menu shows. While it has no stage map, or for a player who has not passed the
    // lesson, it hides again and stage 1 starts at once.
    void StartMainMenuAndStageMap() override;
    // While the main menu has no stage map: Next takes one energy point and starts the next
    // stage, Menu shows the title again.
    void AfterResult(bool next) override;
    void StageReset() override;
    bool BowGiftPanelExists() override;
    void OpenBowGift(GameObject* made, GotBowType type) override;
    bool UnLockNoticeExists() override;
    void OpenUnLockNotice(GameObject* made) override;
    void OpenNextMissionData() override;
    void ShowRateUs() override;
    bool OfferShowing() override;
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

private:
    // Whether the main menu has its stage map (its _UIChallengePanel).
    static bool MenuScreensExist();
    // Makes stage `stageId` of the stage store current and starts it.
    static void StartStage(int stageId);
};

}  // namespace qf
