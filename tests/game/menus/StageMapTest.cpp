// The stage map in the game scene, played through its buttons: the title's way in, the areas and
// their progress, the stages of an area, the mission data panel, Play with and without energy, a
// stage without a stage file, Next at the end of an area and the cameras behind the map.
#include "game/menus/StageMapWorld.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/DataManager.h"
#include "game/menus/MissionDataPanel.h"
#include "game/menus/UIDoubleRewardPanel.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UINoLivePanel.h"
#include "game/menus/UISubActivePanel.h"
#include "game/menus/UITutorialPanel.h"
#include "game/runtime/ConfigureManager.h"
#include "game/services/AdsManager.h"
#include <functional>
#include <regex>

namespace qf::test {
namespace {

const Color kOpenNumber(1.0f, 0.9019608f, 0.27058825f, 1.0f);

class StageMap : public StageMapWorld {
protected:
    Color NumberColour(int stage) {
        GameObject* go = Find(StageTile(stage) + "/num");
        return go ? go->GetComponent<Text>()->color : Color::Black();
    }
    bool Offering() { return UINoLivePanel::_inst && UINoLivePanel::_inst->isShowing(); }
    bool MainCameraOn() { return gm().MainCamera && gm().MainCamera->gameObject()->activeInHierarchy(); }
};

TEST_F(StageMap, ANewPlayerGoesFromTheTitleStraightIntoStageOneWithoutSpendingEnergy) {
    const int energy = Energy();
    LeaveTitle();
    EXPECT_TRUE(AdsManager::_inst->isInitAds);
    EXPECT_TRUE(gm().OnceGameStart);
    ASSERT_TRUE(gm().NowStageData);
    EXPECT_EQ(gm().NowStageData->StageID, 1);
    EXPECT_EQ(UIStageMainPanel::_inst->NowChooseMission, 1);
    ASSERT_TRUE(UITutorialPanel::_inst);
    EXPECT_TRUE(Showing("UIManager/UITutorialPanel"));
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_EQ(Energy(), energy);
    EXPECT_EQ(Events("StageBegin"), 0);

    // Behind the lesson the map stands as a new profile has it: area 0 open with nothing done,
    // every other area shadowed; stage 1 open without stars, stages 2 to 15 locked.
    EXPECT_EQ(TextOf(AreaTile(0) + "/Text"), "0/15");
    EXPECT_EQ(TextOf(AreaTile(0) + "/price/Text"), "0/15");
    EXPECT_FALSE(ActiveSelf(AreaTile(0) + "/shadow"));
    for (int area = 1; area < 20; ++area) EXPECT_TRUE(ActiveSelf(AreaTile(area) + "/shadow")) << "area " << area;
    EXPECT_EQ(TextOf(AreaTile(1) + "/Text"), "0/17");
    EXPECT_EQ(TextOf(AreaTile(2) + "/Text"), "0/12");
    EXPECT_EQ(TextOf(AreaTile(19) + "/price/Text"), "0/15");
    EXPECT_EQ(NumberColour(1), kOpenNumber);
    EXPECT_FALSE(ActiveSelf(StageTile(1) + "/suo"));
    EXPECT_FALSE(ActiveSelf(StageTile(1) + "/star"));
    for (int stage = 2; stage <= 15; ++stage) {
        EXPECT_TRUE(ActiveSelf(StageTile(stage) + "/suo")) << "stage " << stage;
        EXPECT_EQ(NumberColour(stage), Color::White()) << "stage " << stage;
    }
    int tiles = 0;
    for (const Ref<GameObject>& tile : UIStageAreaPanel::_inst->_stageList) tiles += tile->activeSelf() ? 1 : 0;
    EXPECT_EQ(tiles, 15);
}

TEST_F(StageMap, ClearedStagesShowOnTheirAreasAndOpenTheNextArea) {
    struct Case {
        int cleared;
        int area1Stars;  // stars of stages 16 and on
        const char* area0, *area0Stars, *area1, *area1Stars_;
        bool area2Shadowed;
    } cases[] = {
        {15, 3, "15/15", "0/15", "0/17", "0/17", true},
        {20, 3, "15/15", "0/15", "5/17", "5/17", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        for (int s = 1; s <= c.cleared; ++s) save().ChallengeMissionDataChange(s, s <= 15 ? 2 : c.area1Stars);
        save().IsPassTutorial = true;
        LeaveTitle();
        ASSERT_TRUE(Showing(Map("UIStageMainPanel")));
        EXPECT_FALSE(gm().OnceGameStart);
        EXPECT_EQ(UIStageMainPanel::_inst->MaxMission, c.cleared);
        EXPECT_EQ(TextOf(AreaTile(0) + "/Text"), c.area0);
        EXPECT_EQ(TextOf(AreaTile(0) + "/price/Text"), c.area0Stars);
        EXPECT_EQ(TextOf(AreaTile(1) + "/Text"), c.area1);
        EXPECT_EQ(TextOf(AreaTile(1) + "/price/Text"), c.area1Stars_);
        EXPECT_FALSE(ActiveSelf(AreaTile(1) + "/shadow"));
        EXPECT_EQ(ActiveSelf(AreaTile(2) + "/shadow"), c.area2Shadowed);

        // A locked area answers with its click only.
        OpenArea(2);
        EXPECT_TRUE(Showing(Map("UIStageMainPanel")));
        EXPECT_FALSE(Showing(Map("UIStageAreaPanel")));
        // Area 1: stages 16 to 32, open up to C + 1; stars for the cleared ones.
        OpenArea(1);
        EXPECT_FALSE(Showing(Map("UIStageMainPanel")));
        ASSERT_TRUE(Showing(Map("UIStageAreaPanel")));
        EXPECT_EQ(TextOf(Map("UIStageAreaPanel/Header/Title/Txt_AreaTitle")), "AREA 2");
        EXPECT_EQ(TextOf(Map("UIStageAreaPanel/Header/Txt_AreaStages")), "STAGES 16 - 32");
        for (int s = 16; s <= 32; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(ActiveSelf(StageTile(s) + "/suo"), s > c.cleared + 1);
            EXPECT_EQ(ActiveSelf(StageTile(s) + "/star"), s <= c.cleared);
        }
        if (c.cleared >= 16) {
            EXPECT_EQ(Find(StageTile(16) + "/star")->GetComponent<Image>()->sprite, UIStageAreaPanel::_inst->_star3);
        }
        // Back to the areas.
        Click(Map("UIStageAreaPanel/Header/_butClose"));
        EXPECT_TRUE(Showing(Map("UIStageMainPanel")));
        EXPECT_FALSE(Showing(Map("UIStageAreaPanel")));
        TearDown();
        SetUp();
    }
}

TEST_F(StageMap, TheMissionDataPanelShowsEachKindsMissionThresholdsAndCoins) {
    EXPECT_EQ(MissionDataPanel::MissionText(1, 7, 0), "ACHIEVE THE TARGET SCORE WITH 7 ARROWS");
    EXPECT_EQ(MissionDataPanel::MissionText(2, 0, 0), "STOP ZOMBIES!");
    EXPECT_EQ(MissionDataPanel::MissionText(3, 0, 45), "ACHIEVE THE TARGET SCORE WITHIN 45 SECONDS");
    EXPECT_EQ(MissionDataPanel::MissionText(4, 8, 0), "ACHIEVE THE TARGET SCORE WITH 5 ARROWS");
    EXPECT_EQ(MissionDataPanel::MissionText(9, 5, 30), "");

    Cleared(6);
    LeaveTitle();
    OpenArea(0);
    struct Case {
        int stage;
        bool hard;
    } cases[] = {{1, false}, {3, false}, {5, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        OpenStage(c.stage);
        const std::optional<StageData> stage = DataManager::_inst->ReadDataPrefab(std::to_string(c.stage));
        ASSERT_TRUE(stage);
        EXPECT_EQ(UIStageMainPanel::_inst->NowChooseMission, c.stage);
        ASSERT_TRUE(gm().NowStageData);
        EXPECT_EQ(gm().NowStageData->StageID, c.stage);
        EXPECT_EQ(TextOf(Mission("SMD_TxtTitle")), "LEVEL " + std::to_string(c.stage));
        EXPECT_EQ(TextOf(Mission("Mission/Txt_Message")),
                  MissionDataPanel::MissionText(stage->StageType, stage->ArrowNumber, stage->TimeLimit));
        EXPECT_EQ(ActiveSelf(Mission("Mission/Ga_Hard")), c.hard);
        EXPECT_EQ(ActiveSelf(Mission("Mission/Ga_Normal")), !c.hard);
        const int thresholds[] = {stage->Star1, stage->Star2, stage->Star3};
        const int coins[] = {stage->Star1Coin, stage->Star2Coin, stage->Star3Coin};
        for (int k = 1; k <= 3; ++k) {
            const std::string group = Mission("Stars/SMD_GaStar" + std::to_string(k) + "/");
            EXPECT_EQ(TextOf(group + "SMD_TxtStar" + std::to_string(k)), std::to_string(thresholds[k - 1]));
            EXPECT_EQ(TextOf(group + "SMD_TxtMoney" + std::to_string(k)), std::to_string(coins[k - 1]));
            // The star groups have faded in and come down into place.
            const GameObject* g = Find(Mission("Stars/SMD_GaStar" + std::to_string(k)));
            EXPECT_FLOAT_EQ(g->GetComponent<CanvasGroup>()->alpha, 1.0f);
            EXPECT_NEAR(g->transform()->localPosition().y, -50.0f, 1e-3f);
        }
        EXPECT_NEAR(Find(Map("UIStageAreaPanel/ShowMissionDataPanel/ImgBG0"))->transform()->localScale().y, 1.0f, 1e-4f);
        EXPECT_TRUE(Find(Mission("SMD_BtnPlay"))->GetComponent<Button>()->interactable);
        Click(Mission("SMD_BtnClose"));
        EXPECT_FALSE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
    }
    // Stage 3 (a time stage) in words, as the player reads it.
    OpenStage(3);
    EXPECT_EQ(TextOf(Mission("Mission/Txt_Message")), "ACHIEVE THE TARGET SCORE WITHIN 30 SECONDS");
    // A locked stage opens nothing.
    Click(Mission("SMD_BtnClose"));
    Click(StageTile(8));
    EXPECT_FALSE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
}

TEST_F(StageMap, PlaySpendsOneEnergyAndStartsTheStageBehindAFadeThroughBlack) {
    Cleared(1);
    LeaveTitle();
    OpenArea(0);
    OpenStage(2);
    const int energy = Energy();
    Click(Mission("SMD_BtnPlay"));
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_FALSE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
    Image* cover = UIMainMenuPanel::_inst->WhitePanel->GetComponent<Image>();
    EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
    Seconds(0.5f);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_GT(cover->color.a, 0.2f);
    EXPECT_LT(cover->color.a, 0.8f);
    EXPECT_EQ(cover->color.r, 0.0f);
    Seconds(0.6f);
    EXPECT_TRUE(gm().OnceGameStart);
    EXPECT_EQ(gm().NowStageData->StageID, 2);
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_EQ(Events("StageBegin"), 1);
    EXPECT_TRUE(MainCameraOn());
    Seconds(2.1f);
    EXPECT_FALSE(cover->gameObject()->activeInHierarchy());
    EXPECT_EQ(Energy(), energy - 1);
}

// Another map with its own copy of the mission data panel fills it and plays from it by stage number.
TEST_F(StageMap, ACopyOfTheMissionDataPanelOpensAndPlaysAnyStage) {
    Cleared(3);
    LeaveTitle();
    GameObject* copy = Instantiate(UIStageAreaPanel::_inst->ShowMissionDataPanel.get(), root().transform());
    ASSERT_NE(copy, nullptr);
    const std::function<GameObject*(Transform*, const std::string&)> named = [&](Transform* t, const std::string& name) -> GameObject* {
        if (t->gameObject()->name() == name) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i)
            if (GameObject* found = named(t->GetChild(i), name)) return found;
        return nullptr;
    };
    const auto text = [&](const std::string& name) { return named(copy->transform(), name)->GetComponent<Text>(); };
    MissionDataPanel::Widgets w;
    w.panel = copy;
    w.title = text("SMD_TxtTitle");
    w.hard = named(copy->transform(), "Ga_Hard");
    w.normal = named(copy->transform(), "Ga_Normal");
    for (int i = 0; i < 3; ++i) {
        const std::string k = std::to_string(i + 1);
        w.stars[i] = named(copy->transform(), "SMD_GaStar" + k)->GetComponent<CanvasGroup>();
        w.thresholds[i] = text("SMD_TxtStar" + k);
        w.coins[i] = text("SMD_TxtMoney" + k);
    }
    w.close = named(copy->transform(), "SMD_BtnClose");
    w.play = named(copy->transform(), "SMD_BtnPlay");
    w.unavailable = named(copy->transform(), "SMD_GaUnavailable");

    MissionDataPanel::Open(w, 4, true);
    Seconds(1.1f);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(w.title->text, "LEVEL 4");
    EXPECT_TRUE(w.hard->activeSelf());
    EXPECT_FALSE(w.normal->activeSelf());
    ASSERT_TRUE(gm().NowStageData);
    EXPECT_EQ(gm().NowStageData->StageID, 4);
    EXPECT_EQ(w.thresholds[2]->text, std::to_string(gm().NowStageData->Star3));
    EXPECT_FALSE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));  // the map's own panel stays shut

    const int energy = Energy();
    MissionDataPanel::Play(w, 4);
    EXPECT_TRUE(MissionDataPanel::Starting());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(Energy(), energy - 1);
    MissionDataPanel::Play(w, 4);  // a second press during the fade starts nothing more
    EXPECT_EQ(Energy(), energy - 1);
    Seconds(1.1f);
    EXPECT_FALSE(MissionDataPanel::Starting());
    EXPECT_TRUE(gm().OnceGameStart);
    EXPECT_EQ(gm().NowStageData->StageID, 4);
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
}

TEST_F(StageMap, PlayWithNoEnergyOffersTheRefillAndNeverSpendsOrStarts) {
    Cleared(1);
    save().playerData.NowHP(-Energy());
    LeaveTitle();
    OpenArea(0);
    OpenStage(2);
    Click(Mission("SMD_BtnPlay"));
    EXPECT_TRUE(Offering());
    EXPECT_EQ(Energy(), 0);
    Seconds(3.0f);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), 0);
    // Declining leaves the map, with a stage to pick.
    Click("UIManager/UINoLivePanel/This_Ga/Img_BG/BtnClose");
    EXPECT_FALSE(Offering());
    EXPECT_TRUE(Tappable(StageTile(2)));
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), 0);

    // Accepting: the video fills the energy up and presses Play again, which spends one point.
    OpenStage(2);
    Click(Mission("SMD_BtnPlay"));
    Click("UIManager/UINoLivePanel/This_Ga/Img_BG/BtnWatchVideo");
    EXPECT_FALSE(gm().OnceGameStart);
    WatchVideoToTheEnd();
    EXPECT_FALSE(Offering());
    EXPECT_EQ(Energy(), ConfigureManager::Current().Basic_HP - 1);
    Seconds(1.1f);
    EXPECT_TRUE(gm().OnceGameStart);
    EXPECT_EQ(gm().NowStageData->StageID, 2);
}

TEST_F(StageMap, RetryWithNoEnergyAndADeclinedOfferLeavesTheMapNotTheRange) {
    Cleared(1);
    save().playerData.NowHP(1 - Energy());
    LeaveTitle();
    OpenArea(0);
    OpenStage(2);
    Play();
    ASSERT_TRUE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), 0);
    PassReadyGo();
    panel()->GameEnd("FINISH");
    PassGameEnd();
    ASSERT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    Click(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Retry"));
    EXPECT_TRUE(Offering());
    Click("UIManager/UINoLivePanel/This_Ga/Img_BG/BtnClose");
    Step(2);
    EXPECT_TRUE(UIStageMap::_inst->IsShowing());
    EXPECT_TRUE(Tappable(StageTile(2)));
    EXPECT_FALSE(MainCameraOn());
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), 0);
}

TEST_F(StageMap, NextOpensTheNextStageOnlyInsideTheChosenAreaAndSpendsNothing) {
    Cleared(1);
    LeaveTitle();
    OpenArea(0);
    OpenStage(2);
    Play();
    WinWithThreeStars();
    const int energy = Energy();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Next"));
    Seconds(1.1f);
    EXPECT_TRUE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
    EXPECT_EQ(TextOf(Mission("SMD_TxtTitle")), "LEVEL 3");
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), energy);

    // The last stage of area 0: Next leaves the player on its stage screen.
    TearDown();
    SetUp();
    Cleared(14);
    LeaveTitle();
    OpenArea(0);
    OpenStage(15);
    Play();
    WinWithThreeStars();
    EXPECT_EQ(save().playerData.ChallengeMissionData.size(), 15u);
    const int full = Energy();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Next"));
    Seconds(2.0f);
    EXPECT_FALSE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
    EXPECT_TRUE(Showing(Map("UIStageAreaPanel")));
    EXPECT_EQ(UIStageMainPanel::_inst->NowChooseMission, 15);
    EXPECT_EQ(UIStageMainPanel::_inst->NowChooseAreaMaxStage, 15);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), full);
    EXPECT_TRUE(Tappable(Map("UIStageAreaPanel/Header/_butClose")));
    // Menu after a win goes back to the map in the same way.
    Click(StageTile(15));
    Seconds(1.1f);
    Play();
    WinWithThreeStars();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu"));
    EXPECT_TRUE(Showing(Map("UIStageAreaPanel")));
    EXPECT_FALSE(gm().OnceGameStart);
}

// A start from the title spends nothing and leaves nothing to refund; every other start spends the
// point a win gives back, so a player who keeps winning stays at full energy, never above.
TEST_F(StageMap, EnergyNeverClimbsAboveFull) {
    // Stages 7 and 8 are followed by no notice, so Next opens the next stage's details.
    Cleared(6);
    const int full = ConfigureManager::Current().Basic_HP;
    ASSERT_EQ(Energy(), full);
    LeaveTitle();
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_EQ(Energy(), full);
    OpenArea(0);
    OpenStage(7);
    for (int stage = 7; stage <= 9; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(TextOf(Mission("SMD_TxtTitle")), "LEVEL " + std::to_string(stage));
        if (stage == 9) break;
        Play();
        ASSERT_TRUE(gm().OnceGameStart);
        EXPECT_EQ(Energy(), full - 1);
        WinWithThreeStars();
        EXPECT_EQ(Energy(), full);
        Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Next"));
        Seconds(1.1f);
        EXPECT_EQ(Energy(), full);
    }
}

TEST_F(StageMap, AStageWithoutAStageFileIsNotAvailableYetAndSpendsNothing) {
    // An install whose stage 16 has no stage file (every stage of the map is installed today).
    ASSERT_EQ(DataManager::_inst->Dic_StageData.erase("16"), 1u);
    Cleared(15);
    LeaveTitle();
    OpenArea(1);
    EXPECT_TRUE(ActiveSelf(StageTile(16) + "/soon"));
    EXPECT_FALSE(ActiveSelf(StageTile(16) + "/suo"));
    EXPECT_FALSE(ActiveSelf(StageTile(17) + "/soon"));
    for (int energy : {5, 0}) {
        SCOPED_TRACE(energy);
        save().playerData.NowHP(energy - Energy());
        LogCapture errors;
        OpenStage(16);
        EXPECT_TRUE(Showing(Map("UIStageAreaPanel/ShowMissionDataPanel")));
        EXPECT_EQ(TextOf(Mission("SMD_TxtTitle")), "LEVEL 16");
        EXPECT_TRUE(ActiveSelf(Mission("SMD_GaUnavailable")));
        EXPECT_FALSE(ActiveSelf(Mission("Stars/SMD_GaStar1")));
        EXPECT_FALSE(gm().NowStageData);
        EXPECT_FALSE(Find(Mission("SMD_BtnPlay"))->GetComponent<Button>()->interactable);
        // A tap on it does nothing; even pressed from code (as the refill video would), Play starts
        // and spends nothing.
        Click(Mission("SMD_BtnPlay"));
        UIStageAreaPanel::_inst->SMD_BtnClick(UIStageAreaPanel::_inst->SMD_BtnPlay.get());
        Seconds(1.5f);
        EXPECT_FALSE(gm().OnceGameStart);
        EXPECT_EQ(Energy(), energy);
        EXPECT_FALSE(Offering());
        EXPECT_TRUE(errors.Contains("stage 16 is not available yet", LogLevel::Error));
        Click(Mission("SMD_BtnClose"));
    }
}

TEST_F(StageMap, TheCamerasAreOffWhileTheStageScreenShows) {
    Cleared(3);
    LeaveTitle();
    Step(2);
    EXPECT_TRUE(MainCameraOn());  // the area screen covers the range but leaves the cameras alone
    OpenArea(0);
    Step(2);
    EXPECT_FALSE(MainCameraOn());
    EXPECT_FALSE(gm().AimCamera->gameObject()->activeInHierarchy());
}

TEST_F(StageMap, TheTopButtonsShowWhenTheirPanelsCanOpen) {
    Cleared(1);
    LeaveTitle();
    Step(2);
    ASSERT_TRUE(AdsManager::IsRewardVideoLoaded());
    // The daily gift is due and a video is ready; the luck wheel and the daily supply open from
    // their templates; the first-login gift counts down to its day.
    EXPECT_TRUE(Tappable(Top("BtnNewDayGift")));
    EXPECT_TRUE(Tappable(Top("BtnLuckGift")));
    EXPECT_TRUE(Tappable(Top("BtnSubActive")));
    ASSERT_TRUE(Tappable(Top("BtnLoginRaward")));
    EXPECT_TRUE(std::regex_match(TextOf(Top("BtnLoginRaward/Timer/Txt_LoginRawardCD")), std::regex(R"(\d\d:\d\d:\d\d)")))
        << TextOf(Top("BtnLoginRaward/Timer/Txt_LoginRawardCD"));

    const int coins = save().playerData.PlayerMoney;
    Click(Top("BtnNewDayGift"));
    EXPECT_EQ(gm().watchVideoState, WatchVideoState::WatchVideoForNewDayGift);
    EXPECT_EQ(AdsManager::_inst->videoFrom, static_cast<int>(AdsManager::VideoType::mainFreeVideo));
    WatchVideoToTheEnd();
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 500);
    // The main menu's daily gift announces itself on the reward panel, whose OK leads back.
    ASSERT_TRUE(UIDoubleRewardPanel::_inst && UIDoubleRewardPanel::_inst->isShowing());
    Click("UIManager/UIDoubleRewardPanel/This_Ga/Buttons/butOk");
    Step(2);
    EXPECT_FALSE(UIDoubleRewardPanel::_inst->isShowing());
    EXPECT_EQ(save().playerData.PlayerMoney, coins + 500);
    EXPECT_FALSE(ActiveSelf(Top("BtnNewDayGift")));  // taken today

    Click(Top("BtnLuckGift"));
    ASSERT_TRUE(UILuckRewardPanel::_inst);
    EXPECT_TRUE(UILuckRewardPanel::_inst->gameObject()->activeInHierarchy());
    UILuckRewardPanel::_inst->gameObject()->SetActive(false);

    Click(Top("BtnSubActive"));
    ASSERT_TRUE(UISubActivePanel::_inst);
    EXPECT_TRUE(UISubActivePanel::_inst->gameObject()->activeInHierarchy());
    UISubActivePanel::_inst->gameObject()->SetActive(false);

    Click(Top("BtnLoginRaward"));
    ASSERT_TRUE(UIGotBowPanel::_inst);
    EXPECT_EQ(UIGotBowPanel::_inst->_curType, GotBowType::GotBow2);
    UIGotBowPanel::_inst->gameObject()->SetActive(false);
    save().SetFristLogin();
    Step(2);
    EXPECT_FALSE(ActiveSelf(Top("BtnLoginRaward")));
    // Without a ready video the daily gift stays hidden, whatever the day.
    Clock::Set(DateTime::FromParts(2026, 3, 11, 9, 0, 0));
    video().SetAvailable(false);
    Step(2);
    EXPECT_FALSE(ActiveSelf(Top("BtnNewDayGift")));
    video().SetAvailable(true);
    Step(2);
    EXPECT_TRUE(ActiveSelf(Top("BtnNewDayGift")));
}

}  // namespace
}  // namespace qf::test
