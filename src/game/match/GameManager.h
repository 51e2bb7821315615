#pragma once
// The match controller: one scene-wide instance that owns the state of the match in progress.
// GameStart_PVE starts a stage record, which becomes NowStageData (world map and sky, cameras by
// stage kind, targets, wind, then the PVE rules). Every frame it keeps the far marker in place, watches
// advancing zombies on zombie stages and pays the reward of a finished rewarded video to the part
// that asked for it (watchVideoState). It keeps the list of live targets, pauses and resumes them
// around each shot, and after a PVE result decides what comes next (CheckShowRateUs).
//
//   if (auto stage = DataManager::_inst->ReadDataPrefab("3")) GameManager::_inst->GameStart_PVE(*stage);
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/match/FighterData.h"
#include "game/match/GameType.h"
#include "game/match/GameZombieState.h"
#include "game/match/WatchVideoState.h"
#include "game/stage/StageData.h"
#include <optional>
#include <vector>

namespace qf {

class Camera;
class Player;
struct DuelSettings;
class TargetPrefab;

class GameManager : public Component {
    QF_COMPONENT(GameManager)
public:
    static inline bool Game_Debug = false;  // the debug-build switch; off
    static inline Ref<GameManager> _inst;

    Ref<Player> player;                 // the bow rig: its object is shown or hidden, the rig enabled or not
    GameType gameType = GameType{0};    // zero until the first PVE start
    Ref<Camera> AimCameraEffect;        // overlay of the aim view; copies the aim camera's lens shift
    int LastStage = 0;                  // stage of the last PVE match that reached its result panel
    int ZombieNumber = 0;               // live targets: +1 when one starts, -1 when one dies
    Ref<Camera> MainCamera;             // the first-person world camera
    Ref<Camera> AimCamera;              // the scope's camera
    FighterData FighterDataPlayer1;     // the human fighter of a duel
    FighterData FighterDataPlayer2;     // the AI fighter
    Ref<GameObject> WorldParent;        // root of the scenery
    Ref<GameObject> TargetParent;       // root of every target
    GameZombieState gameZombieState = GameZombieState::Begin;
    std::vector<Ref<TargetPrefab>> TargetList;  // the match's targets, in the order they first ran
    std::optional<StageData> NowStageData;      // the stage being played, from its GameStart_PVE on
    std::optional<StageData> DuelStage;         // the field of the last duel, from its GameStart_PVP on
    bool OnceGameStart = false;         // from match start until the match's single end
    Ref<GameObject> Ga_Air;             // far marker, kept at local (0, 0, TargetRange + 40)
    int TargetRange = 0;                // greatest depth of any target placed since the start
    WatchVideoState watchVideoState = WatchVideoState::None;  // reward awaited from the video playing

    // A controller exists and its match runs (OnceGameStart).
    static bool IsMatchRunning();
    // The controller's NowStageData; nullptr without a controller or a stage.
    static const StageData* CurrentStage();
    // The record of the ground the match is (or was last) played on: the duel's field after a duel
    // start (DuelStage), NowStageData otherwise; nullptr without either.
    static const StageData* MatchStage();

    // Makes `stageData` the current stage (NowStageData) and starts it as a PVE match.
    void GameStart_PVE(StageData stageData);
    // A duel against the AI archer on the settings' field: the fighters get their arrows, the AI its
    // name, portrait and skill, the duel panel its stake; the field is placed, the cameras stand as
    // on an arrow stage, the panel starts (PVPStart) and the ready-go banner lets the rig go. The
    // player's arrows score for fighter 1 (gameType PVP). Nothing starts without a field or a panel:
    // false then, with an error line.
    bool GameStart_PVP(const DuelSettings& duel);
    // Rolls a new wind for the current stage (SetWind).
    void GetWind();
    // The match's wind: the rig's arrows drift with it and the PVE HUD shows it.
    void SetWind(float power, float direction);
    // A target started / died.
    void OneTargetCreate();
    void OneTargetDead();
    // Around an arrow's flight: the targets' motion and the stage clock stop, then go on.
    void SetTargetListPause();
    void SetTargetListPlay();
    // The player's arrow has reported its score (to the PVE panel's GetScore). A zombie stage
    // whose last zombie fell to that arrow ends now, so the shot that cleared it still counts.
    void ShotReported();
    // Puts `ga` and every active object below it on layer `LayerID`.
    static void SetLayer(GameObject* ga, int LayerID);
    // Sorts every active particle effect in `ga` and below it in front (order 5000).
    static void ChangeEffectLayout(GameObject* ga);
    // Records 3 stars for every stage from 1 to max_number - 1.
    void UnlockAllStages(int max_number);
    // Whether a rewarded video is ready; the answer also sets watchVideoState.
    bool IsVideoDownLoad();
    // After a PVE result button: the bow gift, the unlock notice, the next stage or the rate-us
    // prompt. Always false.
    bool CheckShowRateUs();

    // The wind power rolled for a wind level (the stage's WindForce truncated): 0 outside 2 to 15.
    static int WindPowerForLevel(int level);
    // The stage's WindForce as a level: truncated toward zero; 0 for values that are not numbers.
    static int WindLevel(float windForce);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ZombieWatch();
    void DispatchWatchVideo();
    // The full-screen match panels (PVE, tutorial): under the UI root, fourth among its children,
    // at the origin, scale one, stretched over the root.
    GameObject* CreateMatchPanel(const Ref<GameObject>& prefab);
    // The pop-up panels: under the UI root at local position zero with no rotation.
    GameObject* CreatePopUpPanel(const Ref<GameObject>& prefab);
    void ShowCameras();
    // What every match start does first, a stage's or a duel's: the field's world map, the music,
    // the game type, the rig shown at rest with the equipment in use, the cameras, no title, and
    // the world and target parents back at the origin with no targets.
    void PrepareMatch(const StageData& field, GameType type);
    // What every match start does last: the wind, the field's targets and sky, and the cameras
    // placed for `cameraKind` (a stage kind).
    void BuildField(const StageData& field, int cameraKind);
    // The cameras by stage kind (`type`), at a stage's start.
    void PlaceCamerasForStage(int type);
    // A wind for a stage record: its power by the record's wind level, a random direction.
    void RollWind(const StageData& stage);

    // Camera and target operations (GameManagerCameras.cpp, GameManagerTargets.cpp).
    void ReflectCameras(FieldVisitor& v);
    void ReflectTargets(FieldVisitor& v);
    void CopyAimLensShift();
    void ClearAimEffectLensShift();
    void SetMainCameraSensorWidth(float width);
    // Pauses or resumes the tweens of every live target (and of its motion program's wait object)
    // and the motion programs themselves.
    void PauseTargets(bool pause);
    void CreateTargets(const std::string& placement);

    bool shotInFlight_ = false;  // from the player's release until the arrow reports its score
    bool clearedByShot_ = false; // the last zombie fell to the shot in flight; the end waits for its score
};

}  // namespace qf
