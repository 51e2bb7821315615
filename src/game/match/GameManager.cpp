/*
 * Runs a match from its start to its result and links the shooting rig, the targets, the wind and
 * the UI panels. GameStart_PVE stores the stage, resets the shared state through PrepareMatch,
 * readies the fight panel and then lets BuildField roll the wind and create the targets. During
 * play, SetTargetListPause and SetTargetListPlay bracket each arrow's flight, while target deaths
 * and the shot report together decide when a zombie stage is cleared. Update also polls for
 * finished reward videos and pays out whatever watchVideoState is waiting for.
 */
#include "game/match/GameManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RuntimePlatform.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/MatchLinks.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include "game/services/TessalySDK.h"
#include "game/services/VibratorManager.h"
#include "game/shooting/Player.h"
#include "game/world/WorldManager.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(GameManager);

void GameManager::Awake() {
    _inst = this;
    gameObject()->AddComponent<VibratorManager>();
}

bool GameManager::IsMatchRunning() { return _inst && _inst->OnceGameStart; }

const StageData* GameManager::CurrentStage() {
    const GameManager* gm = _inst.get();
    // Points into the manager's own stage data, so the pointer must not be kept past the next
    // GameStart_PVE. Null means that no stage has been started.
    return gm && gm->NowStageData ? &*gm->NowStageData : nullptr;
}

const StageData* GameManager::MatchStage() {
    const GameManager* gm = _inst.get();
    // A duel uses its own field when it has one; without it the last single-player stage answers,
    // which may be null.
    if (gm && gm->gameType == GameType::PVP && gm->DuelStage) return &*gm->DuelStage;
    return CurrentStage();
}

void GameManager::Start() {
    if (AudioManager* audio = AudioManager::_inst.get()) audio->CreateAudio(AudioEnum::背景音乐);
    FighterDataPlayer1 = FighterData();
    FighterDataPlayer2 = FighterData();
    if (player) player->gameObject()->SetActive(false);
}

// ---- starting a stage ------------------------------------------------------------------------

void GameManager::GameStart_PVE(StageData stageData) {
    NowStageData = std::move(stageData);
    // Refers to the stored stage, since the parameter has just been moved from.
    const StageData& stage = *NowStageData;
    // Left over from an abandoned match, clearedByShot_ would end the new stage at its first shot
    // report.
    shotInFlight_ = clearedByShot_ = false;
    PrepareMatch(stage, GameType::PVE);

    UIManager* ui = UIManager::_inst.get();
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    // An existing panel is reused; the template is instantiated only when no panel has registered
    // itself yet.
    if (!pve && ui) {
        if (GameObject* panel = CreateMatchPanel(ui->Prefab_UIPVEFightPanel)) {
            ui->Ga_UIPVEFightPanel = panel;
            pve = panel->GetComponent<UIPVEFightPanel>();
        }
    }
    if (pve) {
        pve->gameObject()->SetActive(true);
        // Brings back a panel that the tutorial branch below shrank to zero in an earlier start.
        pve->transform()->SetLocalScale(Vector3(1));
        pve->PVEStart();
    } else {
        Log::Error("GameStart_PVE: there is no PVE panel (UIPVEFightPanel) to run the stage");
    }

    Log::Info("NowStageData.StageID:" + std::to_string(stage.StageID));
    const SaveManager* save = SaveManager::_inst.get();
    const bool tutorialPassed = save && save->IsPassTutorial;
    // Stage 1 with the tutorial not yet passed takes the other branch: no quest is logged, and the
    // fight panel is hidden by scale alone, so it stays active behind the tutorial.
    if (stage.StageID != 1 || tutorialPassed) {
        TessalySDK::LogQuestBegin(stage.StageID);
    } else {
        if (pve) pve->transform()->SetLocalScale(Vector3(0));
        if (!MatchLinks::Get().TutorialExists() && ui) {
            if (GameObject* panel = CreateMatchPanel(ui->Prefab_UITutorialPanel)) ui->Ga_UITutorialPanel = panel;
        }
    }

    // Comes after the panel has been set up, so that the wind rolled here also reaches its
    // display.
    BuildField(stage, stage.StageType);
}

void GameManager::PrepareMatch(const StageData& field, GameType type) {
    OnceGameStart = true;
    // Assets are shared by reference counts: whatever the previous map held is freed with it.
    if (WorldManager* world = WorldManager::_inst.get()) world->SetWorldMap(field.StageMap);
    AudioManager::PlayCue(AudioEnum::场景音乐1);
    gameZombieState = GameZombieState::Begin;
    gameType = type;

    if (player) {
        player->gameObject()->SetActive(true);
        // The rig is visible, but its Player component starts switched off; Update skips the lens
        // copy for as long as it stays off.
        player->SetEnabled(false);
    }
    ShowCameras();
    if (player) {
        player->SetBow();
        player->SetArrow();
        player->SetAim();
        // Whatever the last match left the rig doing (a full draw, a let-down cut short by the
        // pause), this one starts with it at rest and the new arrow model on the bow.
        player->ResetToRest();
    }
    // A match started by any route (the title's tap, the stage map, a result's Next or Retry, the
    // duel offer, the driver, the autoplay) leaves no title over it to catch its taps. (Each route
    // that starts from the main menu hides that menu itself, as the stage map's Play does.)
    if (UIManager* ui = UIManager::_inst.get()) ui->HideTitle();

    if (WorldParent) WorldParent->transform()->SetPosition(Vector3(0));
    if (TargetParent) TargetParent->transform()->SetPosition(Vector3(0));
    ClearAimEffectLensShift();
    TargetList.clear();
}

// The sky follows the field's StageType while the camera placement follows cameraKind, so a caller
// can combine a field with another kind's cameras.
void GameManager::BuildField(const StageData& field, int cameraKind) {
    RollWind(field);
    // Zeroed before the targets are created, so that any counted in through OneTargetCreate on the
    // way are not lost.
    ZombieNumber = 0;
    CreateTargets(field.TargetContect);
    if (WorldManager* world = WorldManager::_inst.get()) world->SetSkyBox(field.StageType);
    SetMainCameraSensorWidth(36.0f);
    PlaceCamerasForStage(cameraKind);
}

GameObject* GameManager::CreateMatchPanel(const Ref<GameObject>& prefab) {
    UIManager* ui = UIManager::_inst.get();
    if (!ui || !prefab) {
        Log::Error("GameManager: a match panel's template is missing on the UI root");
        return nullptr;
    }
    GameObject* panel = Instantiate(prefab, ui->transform());
    if (!panel) return nullptr;
    Transform* t = panel->transform();
    // Gives the match panel a fixed place among the UI root's children; CreatePopUpPanel leaves
    // its panel where Instantiate puts it.
    t->SetSiblingIndex(3);
    t->SetLocalPosition(Vector3(0));
    t->SetLocalScale(Vector3(1));
    if (auto* rect = dynamic_cast<RectTransform*>(t)) rect->Stretch();
    return panel;
}

GameObject* GameManager::CreatePopUpPanel(const Ref<GameObject>& prefab) {
    UIManager* ui = UIManager::_inst.get();
    if (!ui || !prefab) {
        Log::Error("GameManager: a pop-up panel's template is missing on the UI root");
        return nullptr;
    }
    GameObject* panel = Instantiate(prefab, ui->transform());
    if (!panel) return nullptr;
    panel->transform()->SetLocalPosition(Vector3(0));
    panel->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    return panel;
}

// ---- wind --------------------------------------------------------------------------------------

int GameManager::WindLevel(float windForce) {
    // Converting NaN, infinity or a value beyond int's range is undefined in C++, so these count
    // as level 0. Other values lose their fraction: 3.9 becomes 3.
    if (!std::isfinite(windForce) || std::fabs(windForce) >= 1.0e6f) return 0;
    return static_cast<int>(windForce);
}

int GameManager::WindPowerForLevel(int level) {
    // Levels 2 to 10 cover 1..27 three apart; from 11 on the ranges start four apart.
    int low;
    // Levels below 2 or above 15 give no wind at all.
    if (level >= 2 && level <= 10) low = 1 + 3 * (level - 2);
    else if (level >= 11 && level <= 15) low = 29 + 4 * (level - 11);
    else return 0;
    // The upper bound is exclusive, so each level has three strengths: level 2 gives 1 to 3, level
    // 10 gives 25 to 27, level 11 gives 29 to 31 and level 15 gives 45 to 47. 28 belongs to no
    // level.
    return Random::Range(low, low + 3);
}

void GameManager::GetWind() {
    if (NowStageData) RollWind(*NowStageData);
}

void GameManager::RollWind(const StageData& stage) {
    const int power = WindPowerForLevel(WindLevel(stage.WindForce));
    // An even draw picks the side first, then a whole number within it: 240 to 299 or 30 to 119.
    // Both sides are equally likely although the second range is wider.
    const int direction = Random::Range(0, 2) == 1 ? Random::Range(240, 300) : Random::Range(30, 120);
    SetWind(static_cast<float>(power), static_cast<float>(direction));
}

// Rig and display are set together, so the wind shown is the wind the rig was given. Either may be
// missing.
void GameManager::SetWind(float power, float direction) {
    if (player) player->SetWind(power, direction);
    if (UIPVEFightPanel* hud = UIPVEFightPanel::_inst.get()) hud->SetNewWind(power, direction);
}

// ---- every frame -------------------------------------------------------------------------------

void GameManager::Update() {
    // Keeps Ga_Air 40 units beyond the target range: a range of 30 puts it at local z 70.
    if (Ga_Air) Ga_Air->transform()->SetLocalPosition(Vector3(0, 0, static_cast<float>(TargetRange + 40)));
    if (player && player->enabled()) CopyAimLensShift();
    if (Input::GetKeyDown(KeyCode::F5))
        UnlockAllStages(static_cast<int>(ConfigureManager::Current().StageCoinList.size()));
    if (gameType == GameType::PVE && NowStageData && NowStageData->StageType == StageKind::Zombie) ZombieWatch();
    DispatchWatchVideo();
}

// Only the states that wait for a reward get past this switch; any other leaves before the ads
// manager is asked.
void GameManager::DispatchWatchVideo() {
    const WatchVideoState state = watchVideoState;
    switch (state) {
        case WatchVideoState::WatchVideoForGetPower:
        case WatchVideoState::WatchVideoForContinue:
        case WatchVideoState::WatchVideoForDoubleMoney:
        case WatchVideoState::WatchVideoForNewDayGift:
        case WatchVideoState::WatchVideoForLuckReward:
        case WatchVideoState::WatchVideoForFiveMoney:
        case WatchVideoState::WatchVideoForSignIn: break;
        default: return;
    }
    AdsManager* ads = AdsManager::_inst.get();
    if (!ads || !ads->IsGetReward()) return;

    const char* label = state == WatchVideoState::WatchVideoForDoubleMoney ? "DoubleMoney"
                        : state == WatchVideoState::WatchVideoForFiveMoney ? "FiveMoney"
                                                                           : WatchVideoStateName(state);
    Log::Info(std::string(label) + ":1");
    // Changed before anything is paid, so the next frame cannot pay the same video twice. The
    // local copy still selects the reward, and a state set by one of the calls below is not
    // overwritten.
    watchVideoState = WatchVideoState::DownLoadSuc;

    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    switch (state) {
        case WatchVideoState::WatchVideoForGetPower: {
            // The argument is the amount missing from full: with Basic_HP 10 and 3 left it is 7.
            if (SaveManager* save = SaveManager::_inst.get())
                save->playerData.NowHP(static_cast<long long>(ConfigureManager::Current().Basic_HP) - save->playerData.NowHP());
            MatchLinks::Get().HideNoLivePanel();
            // If the failure panel is on screen, the refill acts like a press on its Retry button;
            // otherwise the stage reset goes through the menus.
            if (pve && pve->FailedPanel && pve->FailedPanel->activeInHierarchy()) {
                pve->ResultBtnClick(pve->BtnFP_Retry.get());
            } else {
                MatchLinks::Get().StageReset();
            }
            break;
        }
        case WatchVideoState::WatchVideoForContinue:
            if (pve) {
                if (pve->GaWatchVideoForHelp) pve->GaWatchVideoForHelp->SetActive(false);
                pve->WatchVideoToGetHelp();
            }
            break;
        case WatchVideoState::WatchVideoForDoubleMoney:
            if (pve) pve->WatchVideoToGetDoubleMoney(2);
            break;
        case WatchVideoState::WatchVideoForFiveMoney:
            if (pve) pve->WatchVideoToGetDoubleMoney(5);
            break;
        case WatchVideoState::WatchVideoForNewDayGift: MatchLinks::Get().PayNewDayGift(); break;
        case WatchVideoState::WatchVideoForLuckReward: MatchLinks::Get().PayLuckSpin(); break;
        case WatchVideoState::WatchVideoForSignIn: MatchLinks::Get().PaySignIn(true); break;
        default: break;
    }
}

// ---- targets -----------------------------------------------------------------------------------

void GameManager::OneTargetCreate() { ++ZombieNumber; }

// Counts one target out. Only a single-player zombie stage can be cleared this way, and only when
// the count has reached zero in a match that is still running and not lost.
void GameManager::OneTargetDead() {
    --ZombieNumber;
    // A duel's targets end nothing: the duel ends by arrows and by its clock.
    if (ZombieNumber > 0 || gameType != GameType::PVE || !NowStageData || NowStageData->StageType != StageKind::Zombie)
        return;
    // A match already lost to a zombie stays lost; one already over (left while the arrow flew)
    // stays as it ended.
    if (gameZombieState == GameZombieState::Dead || !OnceGameStart) return;
    gameZombieState = GameZombieState::Clear;
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    if (pve) pve->ShowRedPanel(false);
    // Felled by the arrow in flight: the stage ends once that arrow's score is in (ShotReported),
    // a moment later in the same hit, so the clearing shot counts.
    if (shotInFlight_) {
        // Leaves GameEnd to ShotReported; ending here would close the stage before the score of
        // this arrow is in.
        clearedByShot_ = true;
        return;
    }
    if (pve) pve->GameEnd("FINISH");
}

// May be called twice for one arrow, by the scoring and again by SetTargetListPlay. The flag is
// cleared before GameEnd, so only the first call ends the stage.
void GameManager::ShotReported() {
    shotInFlight_ = false;
    if (!clearedByShot_) return;
    clearedByShot_ = false;
    if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->GameEnd("FINISH");
}

// Start of a flight: targets and clock stand still, and shotInFlight_ makes a clearing kill wait
// for its score.
void GameManager::SetTargetListPause() {
    shotInFlight_ = true;
    PauseTargets(true);
    if (UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get()) pve->TimePause = true;
}

void GameManager::SetTargetListPlay() {
    ShotReported();  // the flight has ended in any case
    ShowCameras();
    PauseTargets(false);
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    if (pve) pve->TimePause = false;
    // The duel keeps the wind it started with.
    if (!NowStageData || !pve || gameType != GameType::PVE) return;
    const int type = NowStageData->StageType;
    const bool tutorialShowing = MatchLinks::Get().TutorialShowing();
    // Arrow and animal stages get a new wind after each flight, unless the last arrow is spent or
    // the tutorial is showing. Other kinds keep the wind rolled at the start.
    if ((type == StageKind::Arrow || type == StageKind::Animal) && pve->NowArrows > 0 && !tutorialShowing) GetWind();
}

void GameManager::SetLayer(GameObject* ga, int LayerID) {
    if (!ga) return;
    ga->SetLayer(LayerID);
    // An inactive child is skipped together with everything below it, so objects switched on later
    // still have their old layer.
    for (Transform* child : ga->transform()->children())
        if (child->gameObject()->activeSelf()) SetLayer(child->gameObject(), LayerID);
}

// ---- progression -------------------------------------------------------------------------------

void GameManager::UnlockAllStages(int max_number) {
    SaveManager* save = SaveManager::_inst.get();
    if (!save) {
        Log::Error("UnlockAllStages: the profile is not loaded yet");
        return;
    }
    // Stops one short of max_number: 5 covers stages 1 to 4. Update passes the length of
    // StageCoinList.
    for (int id = 1; id < max_number; ++id) save->ChallengeMissionDataChange(id, 3);
}

bool GameManager::IsVideoDownLoad() {
    const bool ready = AdsManager::IsRewardVideoLoaded();
    // Overwrites whatever was awaited, so a WatchVideoFor state has to be set after this call or
    // DispatchWatchVideo will find nothing to pay.
    watchVideoState = ready ? WatchVideoState::DownLoadSuc : WatchVideoState::DownLoadFail;
    return ready;
}

// Opens at most one of the bow gift, the unlock notice and the rating panel, tried in that order.
// Every path returns false, so the effect lies in the panel opened and not in the result.
bool GameManager::CheckShowRateUs() {
    const ConfigureManager& cfg = ConfigureManager::Current();
    UIPVEFightPanel* pve = UIPVEFightPanel::_inst.get();
    const SaveManager* save = SaveManager::_inst.get();
    UIManager* ui = UIManager::_inst.get();

    MatchLinks& menus = MatchLinks::Get();

    // A panel that has not woken yet is made from its template first.
    if (pve && pve->ResultType != ResultButType::Null && save && save->isFristMissionSuccess) {
        if (LastStage == cfg.TimeEquipentStage) {
            // Stays null when the panel already exists, and also when the template is missing;
            // OpenBowGift is called either way.
            GameObject* made =
                menus.BowGiftPanelExists() ? nullptr : CreatePopUpPanel(ui ? ui->Prefab_UIGotBowPanel : nullptr);
            menus.OpenBowGift(made, GotBowType::TimeBow11);
            return false;
        }
        for (int stage : cfg.UnLockStageList) {
            if (stage != LastStage) continue;
            GameObject* made =
                menus.UnLockNoticeExists() ? nullptr : CreatePopUpPanel(ui ? ui->Prefab_UIUnLockPanel : nullptr);
            menus.OpenUnLockNotice(made);
            return false;
        }
    }
    // Reached only when neither the gift nor the notice was opened, since both return above.
    if (pve && pve->ResultType == ResultButType::Next) menus.OpenNextMissionData();

    // Used for the log line only; the comparison below is made with LastStage.
    const int currentStage = NowStageData ? NowStageData->StageID : LastStage;
    for (int stage : cfg.RateUsStageList) {
        Log::Info("当前关卡数：" + std::to_string(currentStage));
        Log::Info("目标关卡数：" + std::to_string(stage));
        if (stage != LastStage) continue;
        PreferenceStore& prefs = PreferenceStore::Current();
        // One key per stage, such as RateUsShowed_12 for stage 12, so having been asked at one
        // listed stage does not silence the next.
        const std::string key = "RateUsShowed_" + std::to_string(LastStage);
        if (prefs.GetString(key, "false") == "true") {
            Log::Info("此关卡已显示过RateUs");
            return false;
        }
        Log::Info("此关卡未显示过RateUs");
        if (RuntimePlatform::IsIPhone()) {
            // On an iPhone the stage is marked as asked right here, and the game's own rating
            // panel is not opened.
            prefs.SetString(key, "true");
            return false;
        }
        // The desktop build asks like the Android one; the panel's button stores the key.
        Log::Info("此关卡未显示过RateUs111");
        menus.ShowRateUs();
        return false;
    }
    return false;
}

// ---- fields ------------------------------------------------------------------------------------

void GameManager::Reflect(FieldVisitor& v) {
    // The strings are the names by which visitors find these fields and methods, so renaming a
    // member does not require changing its string. Camera and target fields are added by their own
    // helpers.
    v.Field("Game_Debug", Game_Debug);
    v.Field("player", player);
    v.Field("gameType", gameType);
    v.Field("LastStage", LastStage);
    v.Field("ZombieNumber", ZombieNumber);
    v.Field("FighterDataPlayer1", FighterDataPlayer1);
    v.Field("FighterDataPlayer2", FighterDataPlayer2);
    v.Field("WorldParent", WorldParent);
    v.Field("TargetParent", TargetParent);
    v.Field("gameZombieState", gameZombieState);
    v.Field("NowStageData", NowStageData);
    v.Field("DuelStage", DuelStage);
    v.Field("OnceGameStart", OnceGameStart);
    v.Field("Ga_Air", Ga_Air);
    v.Field("TargetRange", TargetRange);
    v.Field("watchVideoState", watchVideoState);
    ReflectCameras(v);
    ReflectTargets(v);
    v.Method("GameStart_PVE", this, &GameManager::GameStart_PVE);
    v.Method("GetWind", this, &GameManager::GetWind);
    v.Method("SetWind", this, &GameManager::SetWind);
    v.Method("OneTargetCreate", this, &GameManager::OneTargetCreate);
    v.Method("OneTargetDead", this, &GameManager::OneTargetDead);
    v.Method("SetTargetListPause", this, &GameManager::SetTargetListPause);
    v.Method("SetTargetListPlay", this, &GameManager::SetTargetListPlay);
    v.Method("UnlockAllStages", this, &GameManager::UnlockAllStages);
    v.Method("IsVideoDownLoad", this, &GameManager::IsVideoDownLoad);
    v.Method("CheckShowRateUs", this, &GameManager::CheckShowRateUs);
}

}  // namespace qf
