/*
 * Each test builds one MatchWorld, calls Launch, starts a stage with StartStage and then moves
 * time on with Frame or Run. The constructor first sets process-wide state (data directory, random
 * seed, current video, ads flag), then builds panel templates in a scene of their own and gives
 * GameDataWorld the Populate callback that fills the game scene. The accessors read the static
 * instances of the game's managers, so they need a launched scene. The destructor quits the game
 * before it takes the process-wide state down again.
 */
#pragma once
// A game scene for the match controller's tests: the data layer over a real preference store
// (GameDataWorld), the match controller with its rig, the UI root with the panel templates, the
// audio and ad managers and the scenery manager, and a rewarded-video fake that the test steers.
// Frames run the engine's frame phases, so tweens and timers advance.
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UIRateUsPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UITutorialPanel.h"
#include "game/menus/UIUnLockPanel.h"
#include "game/services/AdsManager.h"
#include "game/shooting/Player.h"
#include "game/world/WorldManager.h"
#include "support/GameDataWorld.h"
#include <memory>
#include <string>

namespace qf::test {

class MatchWorld {
public:
    // All members are initialised before the body runs, so the directory of `world` and the
    // `templates` scene are ready for use here.
    explicit MatchWorld(const std::string& name) : world(name) {
        DataDirectory::Set(world.directory());
        // A fixed seed makes the random draws the same from run to run.
        Random::Seed(17);
        auto fake = std::make_unique<RewardedVideoFake>(true);
        // The pointer is taken before ownership moves to RewardedVideo, since `fake` is null after
        // the move.
        video = fake.get();
        RewardedVideo::SetCurrent(std::move(fake));
        // The flag is static and outlives a world, so a value left by an earlier test would
        // otherwise carry over.
        AdsManager::_rewardedVideoAvailability = false;
        MakeTemplates();
        world.runFrameSystems = true;
        // The callback keeps `this`. That holds because the unique_ptr member and the declared
        // destructor leave the class neither copyable nor movable.
        world.populate = [this](Scene& scene) { Populate(scene); };
    }
    // The game quits while the video fake and the data directory are still installed.
    // SetCurrent(nullptr) then ends the time in which `video` may be used.
    ~MatchWorld() {
        world.Quit();
        Tweens::KillAll();
        RewardedVideo::SetCurrent(nullptr);
        DataDirectory::Reset();
    }

    void Launch() { world.Launch(); }
    void Restart() { world.Restart(); }
    void Frame(float seconds = 1.0f / 60.0f) { world.Frame(seconds); }
    // `seconds` of game time in frames of 1/60 s.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 even if the float product falls
        // just under it. Times below 1/120 s run no frame.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) Frame();
    }

    // These references come from unchecked static pointers. Only pve() returns a pointer, so a
    // test can ask whether the fight panel exists.
    GameManager& gm() { return *GameManager::_inst; }
    SaveManager& save() { return world.save(); }
    UIManager& ui() { return *UIManager::_inst; }
    UIPVEFightPanel* pve() { return UIPVEFightPanel::_inst.get(); }
    Player& player() { return *Player::_inst; }
    AdsManager& ads() { return *AdsManager::_inst; }

    // Makes stage `id` of the stage files the current stage and starts it.
    void StartStage(int id) {
        // An id without a stage file starts nothing and reports nothing; the test notices only
        // through its later checks.
        if (auto stage = DataManager::_inst->ReadDataPrefab(std::to_string(id))) gm().GameStart_PVE(*stage);
    }
    // A made-up stage of the given kind and wind.
    void StartStage(int id, int type, float windForce, int arrows = 5) {
        StageData stage;
        stage.StageID = id;
        stage.StageType = type;
        stage.StageMap = 1;
        stage.ArrowNumber = arrows;
        stage.Star1 = 10;
        stage.Star2 = 20;
        stage.Star3 = 30;
        stage.WindForce = windForce;
        // Only a Time stage gets a limit, 30; the other kinds get 0.
        stage.TimeLimit = type == StageKind::Time ? 30 : 0;
        gm().GameStart_PVE(stage);
    }
    void PassTutorial() { save().IsPassTutorial = true; }

    // A rewarded video that the player watches to its reward and closes.
    void WatchVideo(int from, WatchVideoState awaited) {
        // The awaited state is set after the video is requested and before its first event, so the
        // handlers of Rewarded and Closed find it in place.
        ads().ShowRewardVideo(from);
        gm().watchVideoState = awaited;
        video->Send(RewardedVideoEvent::Opened);
        video->Send(RewardedVideoEvent::Rewarded);
        video->Send(RewardedVideoEvent::Closed);
    }

    GameDataWorld world;
    RewardedVideoFake* video = nullptr;
    // The templates live outside the scene that Populate fills, so one set serves every scene
    // built during the life of this object.
    std::unique_ptr<Scene> templates = std::make_unique<Scene>("templates", false);
    GameObject* pveTemplate = nullptr;
    GameObject* tutorialTemplate = nullptr;
    GameObject* giftTemplate = nullptr;
    GameObject* unlockTemplate = nullptr;

private:
    void MakeTemplates() {
        pveTemplate = templates->CreateGameObject("UIPVEFightPanel");
        auto* panel = pveTemplate->AddComponent<UIPVEFightPanel>();
        GameObject* result = templates->CreateGameObject("ResultPanel", pveTemplate->transform());
        panel->ResultPanel = result;
        panel->SuccessPanel = templates->CreateGameObject("SuccessPanel", result->transform());
        GameObject* failed = templates->CreateGameObject("FailedPanel", result->transform());
        panel->FailedPanel = failed;
        panel->BtnFP_Retry = templates->CreateGameObject("BtnFP_Retry", failed->transform());
        panel->GaWatchVideoForHelp = templates->CreateGameObject("GaWatchVideoForHelp", pveTemplate->transform());
        // The result starts hidden together with the success and failed panels beneath it.
        result->SetActive(false);
        tutorialTemplate = templates->CreateGameObject("UITutorialPanel");
        tutorialTemplate->AddComponent<UITutorialPanel>();
        giftTemplate = templates->CreateGameObject("UIGotBowPanel");
        giftTemplate->AddComponent<UIGotBowPanel>();
        giftTemplate->SetActive(false);
        unlockTemplate = templates->CreateGameObject("UIUnLockPanel");
        unlockTemplate->AddComponent<UIUnLockPanel>();
        unlockTemplate->SetActive(false);
    }

    // DataManager::_inst must exist before this runs. GameManager comes last because it is given
    // the rig, the cameras and the parents made earlier.
    void Populate(Scene& s) {
        s.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        s.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        s.CreateGameObject("WorldManager")->AddComponent<WorldManager>();
        // This local hides the member `world` for the rest of the function.
        GameObject* world = s.CreateGameObject("WorldParent");
        GameObject* targets = s.CreateGameObject("TargetParent");
        DataManager::_inst->TargetParent = targets;
        GameObject* air = s.CreateGameObject("Ga_Air", world->transform());
        auto* rig = s.CreateGameObject("Player")->AddComponent<Player>();

        GameObject* root = s.CreateGameObject("UIManager");
        auto* ui = root->AddComponent<UIManager>();
        // These children are bare objects; MainMenu is looked up by this name further down, and
        // the result of Find is used unchecked.
        for (const char* name : {"Title", "MainMenu", "StageMap"}) s.CreateGameObject(name, root->transform());
        GameObject* rateUs = s.CreateGameObject("UIRateUsPanel", root->transform());
        auto* rate = rateUs->AddComponent<UIRateUsPanel>();
        rate->This_Ga = s.CreateGameObject("This_Ga", rateUs->transform());
        rate->This_Ga->SetActive(false);
        GameObject* area = s.CreateGameObject("UIStageAreaPanel", root->transform());
        auto* stages = area->AddComponent<UIStageAreaPanel>();
        stages->SMD_BtnPlay = s.CreateGameObject("SMD_BtnPlay", area->transform());
        stages->SMD_BtnClose = s.CreateGameObject("SMD_BtnClose", area->transform());
        ui->Ga_UIMainMenuPanel = root->transform()->Find("MainMenu")->gameObject();
        ui->Prefab_UIPVEFightPanel = pveTemplate;
        ui->Prefab_UITutorialPanel = tutorialTemplate;
        ui->Prefab_UIGotBowPanel = giftTemplate;
        ui->Prefab_UIUnLockPanel = unlockTemplate;

        auto* main = s.CreateGameObject("MainCamera")->AddComponent<Camera>();
        main->usePhysicalProperties = true;
        main->sensorSize = Vector2(30, 24);
        // Both aim cameras hang from one holder, 6.8 above the rig's origin, so they follow the
        // player together.
        GameObject* aimHolder = s.CreateGameObject("Ga_Aim", rig->transform());
        aimHolder->transform()->SetLocalPosition(Vector3(0, 6.8f, 0));
        auto* aim = s.CreateGameObject("AimCamera", aimHolder->transform())->AddComponent<Camera>();
        auto* effect = s.CreateGameObject("AimCameraEffect", aimHolder->transform())->AddComponent<Camera>();

        auto* gm = s.CreateGameObject("GameManager")->AddComponent<GameManager>();
        // The fields are filled after AddComponent returns, so nothing that runs inside that call
        // can rely on them.
        gm->MainCamera = main;
        gm->AimCamera = aim;
        gm->AimCameraEffect = effect;
        gm->player = rig;
        gm->WorldParent = world;
        gm->TargetParent = targets;
        gm->Ga_Air = air;
    }
};

}  // namespace qf::test
