/*
 * Supplies default bodies for the links, so match code can call them without testing for menus,
 * and a derived class need override just the ones it serves.
 */
#include "game/match/MatchLinks.h"

namespace qf {

void MatchLinks::StartMainMenuAndStageMap() {}
void MatchLinks::AfterResult(bool) {}
void MatchLinks::StageReset() {}
bool MatchLinks::BowGiftPanelExists() { return false; }
// `made` is neither kept nor destroyed here; it stays as the caller left it.
void MatchLinks::OpenBowGift(GameObject*, GotBowType) {}
bool MatchLinks::UnLockNoticeExists() { return false; }
void MatchLinks::OpenUnLockNotice(GameObject*) {}
void MatchLinks::OpenNextMissionData() {}
void MatchLinks::ShowRateUs() {}
bool MatchLinks::OfferShowing() { return false; }
void MatchLinks::ShowNoLivePanel() {}
void MatchLinks::HideNoLivePanel() {}
void MatchLinks::ShowSupplePanel(ShopType) {}
void MatchLinks::CloseSupplePanel() {}
void MatchLinks::OpenSignInPanel() {}
bool MatchLinks::TutorialExists() { return false; }
bool MatchLinks::TutorialShowing() { return false; }
void MatchLinks::PayNewDayGift() {}
void MatchLinks::PayLuckSpin() {}
// With these defaults a finished video pays nothing.
void MatchLinks::PaySignIn(bool) {}

}  // namespace qf
