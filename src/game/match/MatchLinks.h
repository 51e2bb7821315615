#pragma once
// Where the match UI (the UI root, the PVE panel and the offer panels) reaches the rest of the
// game: the match controller, the bow rig and its arrows, the targets, the cue player, the effect
// list and the menus. Every link checks that the other side exists and is skipped when it does not.
//
// Until the match controller, the rig, the targets and the cue player are part of the game, the
// links keep their state in `standIn`, which tests set and read.
#include "game/match/WatchVideoState.h"
#include "game/stage/StageData.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Component;
class GameObject;
class Image;

// The cues the match UI plays (values of the game's cue list).
enum class AudioEnum : int32_t {
    背景音乐 = 0,
    按钮音效1 = 9,
    按钮音效2 = 10,
    按钮音效3 = 11,
    铜牌成绩 = 53,
    银牌成绩 = 54,
    金牌成绩 = 55,
    关卡结束音效 = 57,
    过关成功音效 = 58,
    过关失败音效 = 59,
    鼓掌音效1 = 60,
    鼓掌音效2 = 61,
    鼓掌音效3 = 62,
    鼓掌音效4 = 63,
    人声_1分 = 66,
    人声_wonderful = 84,
    人声_ready = 88,
    人声_go = 89,
    人声_finish = 90,
};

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
    // Starts stage `stageId` at once (used while there is no stage map to press Play on).
    static void StartStage(int stageId);
    // What the match controller's stage start does for the UI: the stage becomes current, the
    // match runs, the PVE panel is made if needed and set up.
    static void StartMatch(const StageData& stage);
    // ---- bow rig and arrows -----------------------------------------------------------------------
    static void SetRigEnabled(bool enabled);
    static void ShowRig(bool show);
    static void AimResetForNewGame();
    static float WindPower();
    static float WindJD();
    static void PauseArrow(Component* arrow, bool pause);
    // ---- cue player and effects -------------------------------------------------------------------
    static void PlayCue(AudioEnum cue, float waitTime = 0);
    // The effect template of this name, nullptr when there is none.
    static GameObject* Effect(const std::string& name);
    // ---- menus (main menu, stage map, reward panels) ----------------------------------------------
    // The full-screen fade picture the match end fades through.
    static Image* FadeImage();
    static int ChosenMission();  // the stage chosen on the stage map
    static void ShowMainMenu();
    static void StartMainMenuAndStageMap();
    // Presses Play on the stage details again (the result's Retry).
    static void StageReset();
    // After a result button took the player back: the next stage's details, when there is a map.
    static void AfterResult(bool next);
    static void OpenSignInPanel();
    static void OpenBowGift(int gotBowType);
    static void RefreshEquipmentBowList();
    static bool IncomePanelShowing();
    static bool BowGiftPanelExists();

    // ---- state of the parts that are not in the game yet -----------------------------------------
    struct StandIn {
        bool matchRunning = false;
        std::optional<StageData> stage;
        int zombieState = 0;
        WatchVideoState controllerVideoState = WatchVideoState::None;
        int lastStage = 0;
        int rateUsChecks = 0;
        int unlockedStages = 0;
        int animalRevivals = 0;
        std::vector<int> startedStages;
        bool rigEnabled = false;
        bool rigShown = false;
        int aimResets = 0;
        float windPower = 0;
        float windJD = 0;
        std::vector<std::pair<const Component*, bool>> arrowPauses;
        struct Cue {
            AudioEnum cue;
            float waitTime;
        };
        std::vector<Cue> cues;
        int chosenMission = 0;  // 0: the current stage's ID
        int stageResets = 0;
        int mainMenuShows = 0;
        int signInOpens = 0;
        std::vector<int> bowGifts;
        std::vector<bool> afterResults;
    };
    static StandIn standIn;
};

}  // namespace qf
