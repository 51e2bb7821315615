#pragma once
// The menus' answers to what the match asks of them (MatchLinks): the main menu and the stage map,
// the panels that follow a result, the offers, the lesson and the video rewards of the menu panels.
#include "game/match/MatchLinks.h"

namespace qf {

class MenuLinks : public MatchLinks {
public:
    // The main menu shows. While it has no screens of its own, or for a player who has not passed
    // the lesson, it hides again and stage 1 starts at once.
    void StartMainMenuAndStageMap() override;
    // While the main menu has no screens of its own: Next takes one energy point and starts the
    // next stage, Menu shows the title again.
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
    // Refused with an error line: the sign-in panel has no calendar to open.
    void OpenSignInPanel() override;
    bool TutorialExists() override;
    bool TutorialShowing() override;
    void PayNewDayGift() override;
    void PayLuckSpin() override;
    void PaySignIn(bool doubled) override;

private:
    // Whether the main menu has screens of its own (children below its object).
    static bool MenuScreensExist();
    // Makes stage `stageId` of the stage store current and starts it.
    static void StartStage(int stageId);
};

}  // namespace qf
