#pragma once
// Where the match UI (the UI root, the PVE panel and the offer panels) reaches the rest of the
// game: the match controller, the bow rig and its arrows, the targets, the cue player, the effect
// list and the menus. Every link goes through the other side's instance slot and is skipped when
// that side does not exist.
//
// The stage chosen on the map, the sign-in panel's opening and the menus' start come with the parts
// that own them; until they are in the game, those links keep what was asked in `pending`, which
// tests read.
#include "game/match/WatchVideoState.h"
#include "game/audio/AudioEnum.h"
#include "game/stage/StageData.h"
#include <string>
#include <utility>
#include <vector>

namespace qf {

class Arrow;
class GameObject;
class Image;

class MatchLinks {
public:
    // ---- match controller ------------------------------------------------------------------------
    static bool MatchRunning();       // a match is running (OnceGameStart)
    static void EndMatchRunning();    // the match's single end
    static const StageData* Stage();  // the stage being played, nullptr before the first
    static bool ZombieDead();         // the zombie state is Dead
    static bool IsVideoDownLoad();    // asks whether a rewarded video is ready, and records the answer
    static void SetControllerVideoState(WatchVideoState state);
    static void SetLastStage(int stageId);
    static void CheckShowRateUs();
    static void UnlockAllStages(int maxNumber);
    // Marks every animal target not shot and restarts its motion program.
    static void ReviveAnimals();
    // Makes stage `stageId` current and starts it at once.
    static void StartStage(int stageId);
    // ---- bow rig and arrows -----------------------------------------------------------------------
    static void SetRigEnabled(bool enabled);
    static void ShowRig(bool show);
    static void AimResetForNewGame();
    static float WindPower();
    static float WindJD();
    static void PauseArrow(Arrow* arrow, bool pause);
    // ---- cue player and effects -------------------------------------------------------------------
    static void PlayCue(AudioEnum cue, float waitTime = 0);
    // The effect template of this name, nullptr when there is none.
    static GameObject* Effect(const std::string& name);
    // ---- menus (main menu, stage map, reward panels) ----------------------------------------------
    // The full-screen fade picture the match end fades through.
    static Image* FadeImage();
    static int ChosenMission();  // the stage chosen on the stage map
    static void ShowMainMenu();
    // Leaving the title: the main menu and the stage map start; a player who has not passed the
    // tutorial goes straight into stage 1. While the menus have no screens, stage 1 starts.
    static void StartMainMenuAndStageMap();
    // Presses Play on the stage details again (the result's Retry).
    static void StageReset();
    // After a result button took the player back. While the menus have no screens: Next starts
    // the next stage, Menu shows the title again.
    static void AfterResult(bool next);
    static void OpenSignInPanel();
    // Opens the bow gift panel (the one made from its template, `made`, when it has not woken yet).
    static void OpenBowGift(GameObject* made, int gotBowType);
    static bool BowGiftPanelExists();
    static void RefreshEquipmentBowList();
    static bool IncomePanelShowing();
    // Whether the main menu has screens of its own (it is an empty placeholder until it has).
    static bool MenuScreensExist();

    // ---- what was asked of the parts that are not in the game yet ---------------------------------
    struct Pending {
        int signInOpens = 0;
    };
    static Pending pending;
};

}  // namespace qf
