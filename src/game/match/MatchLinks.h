#pragma once
// What the match (the match controller, the UI root and the PVE panel) asks of the menus above it,
// in one place (see ServiceSlot): the menus' start and their part after a result, the panels that
// may follow a result, the offers, the lesson and the video rewards the menus pay. The bodies here
// answer neutrally (nothing happens, no panel exists); the menus floor provides the game's answers
// (MenuLinks).
#include "game/match/GotBowType.h"
#include "game/match/ShopType.h"
#include "game/runtime/ServiceSlot.h"

namespace qf {

class GameObject;

class MatchLinks {
public:
    virtual ~MatchLinks() = default;

    // ---- the menus' start and results -------------------------------------------------------------
    // Leaving the title: the main menu and the stage map start.
    virtual void StartMainMenuAndStageMap();
    // A result button (Menu or Next) took the player back.
    virtual void AfterResult(bool next);
    // The result's Retry and the energy video's replay: Play on the stage details again.
    virtual void StageReset();

    // ---- what may follow a result -------------------------------------------------------------------
    virtual bool BowGiftPanelExists();
    // Opens the bow gift panel (the one made from its template, `made`, when it has not woken yet).
    virtual void OpenBowGift(GameObject* made, GotBowType type);
    virtual bool UnLockNoticeExists();
    // Opens the unlock notice (the one made from its template, `made`, when it has not woken yet).
    virtual void OpenUnLockNotice(GameObject* made);
    // The stage map opens the next stage's details.
    virtual void OpenNextMissionData();
    virtual void ShowRateUs();

    // ---- offers -----------------------------------------------------------------------------------------
    // The out-of-energy offer or the supply offer is on screen.
    virtual bool OfferShowing();
    virtual void ShowNoLivePanel();
    // Hides the out-of-energy offer when it is on screen.
    virtual void HideNoLivePanel();
    virtual void ShowSupplePanel(ShopType shopType);
    virtual void CloseSupplePanel();
    virtual void OpenSignInPanel();

    // ---- the lesson of the first stage ------------------------------------------------------------------
    virtual bool TutorialExists();
    virtual bool TutorialShowing();

    // ---- rewards of finished videos ---------------------------------------------------------------------
    virtual void PayNewDayGift();
    virtual void PayLuckSpin();
    virtual void PaySignIn(bool doubled);

    static MatchLinks& Get() { return ServiceSlot<MatchLinks>::Get(); }
    // nullptr goes back to the game's answers. The installed object must outlive its use.
    static void Install(MatchLinks* links) { ServiceSlot<MatchLinks>::Install(links); }
};

}  // namespace qf
