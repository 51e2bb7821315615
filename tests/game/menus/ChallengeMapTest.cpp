// The challenge map in the game scene, played through its buttons: the mission buttons for a new,
// a part-way and a finished profile, the face marker, the scroll that comes to rest at the next
// mission, a win that opens a new mission and its celebration, Next after a result, the results
// shared with the stage map, and the map's scale and tint.
#include "game/menus/ChallengeMapWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/menus/UISubActivePanel.h"

namespace qf::test {
namespace {

class ChallengeMap : public ChallengeMapWorld {
protected:
    // Stages 1 to `cleared` won with 1, 2, 3, 1, ... stars, lesson passed.
    void ClearedWithMixedStars(int cleared) {
        for (int s = 1; s <= cleared; ++s) save().ChallengeMissionDataChange(s, (s - 1) % 3 + 1);
        save().IsPassTutorial = true;
    }
    const Sprite* StarSprite(int stars) {
        return (stars >= 3 ? map().Sprtie_Star3 : stars == 2 ? map().Sprtie_Star2 : map().Sprtie_Star1).get();
    }
    bool Hard(int n) { return map().Dic_HardMission.count(n) > 0; }
    const Sprite* PassLook(int n) { return (Hard(n) ? map().Sprtie_PointPassHard : map().Sprtie_PointPassNormal).get(); }
    const Sprite* NewLook(int n) { return (Hard(n) ? map().Sprtie_PointNewHard : map().Sprtie_PointNewNormal).get(); }
    const Sprite* LockedLook(int n) {
        return (Hard(n) ? map().Sprtie_PointUnlockHard : map().Sprtie_PointUnlockNormal).get();
    }
    // Whether a mission's button lies inside the scroll view on screen.
    bool InView(int n) {
        GameObject* b = Button(n);
        GameObject* view = Find(Challenge("ScrollView/Viewport"));
        if (!b || !view) return false;
        const Rect r = UI::RectOf(b)->GetScreenRect(), v = UI::RectOf(view)->GetScreenRect();
        return r.x >= v.x && r.xMax() <= v.xMax() && r.y >= v.y && r.yMax() <= v.yMax();
    }
};

TEST_F(ChallengeMap, MissionButtonsShowTheSavedResultsTheNextMissionAndWhatIsNotOpenYet) {
    struct Case {
        int stages, cleared;
    } cases[] = {{15, 0}, {60, 15}, {60, 44}, {15, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.cleared) + " of " + std::to_string(c.stages));
        TearDown();
        SetUp();
        Stages(c.stages);
        ClearedWithMixedStars(c.cleared);
        LeaveTitle();
        OpenChallengeMap();
        ASSERT_TRUE(UIChallengePanel::IsOpen());
        EXPECT_FALSE(UIStageMap::_inst->IsShowing());
        // One button per stage, the last also entered under N + 1; the markers of made buttons are gone.
        int made = 0;
        for (Transform* t : Find(Buttons())->transform()->children()) made += t->gameObject()->name() != "PlayerFace";
        EXPECT_EQ(made, c.stages);
        EXPECT_EQ(map().Dic_BtnMission.size(), static_cast<size_t>(c.stages + 1));
        EXPECT_EQ(map().Dic_BtnMission.at(c.stages + 1).get(), Button(c.stages));
        EXPECT_EQ(map().BtnMissionListParent->transform()->Find("Point_1"), nullptr);
        EXPECT_NE(map().BtnMissionListParent->transform()->Find("Point_" + std::to_string(c.stages + 1)), nullptr);
        // Every fifth mission is hard.
        for (int n = 1; n <= c.stages; ++n) EXPECT_EQ(Hard(n), n % 5 == 0) << n;

        for (int n = 1; n <= c.stages; ++n) {
            SCOPED_TRACE("mission " + std::to_string(n));
            if (n <= c.cleared) {
                EXPECT_EQ(Look(n), PassLook(n));
                EXPECT_EQ(Number(n), std::to_string(n));
                EXPECT_EQ(StarLook(n), StarSprite((n - 1) % 3 + 1));
            } else if (n == c.cleared + 1) {
                EXPECT_EQ(Look(n), NewLook(n));
                EXPECT_EQ(Number(n), std::to_string(n));
                EXPECT_EQ(StarLook(n), nullptr);
            } else {
                EXPECT_EQ(Look(n), LockedLook(n));
                EXPECT_EQ(Number(n), "");
                EXPECT_EQ(StarLook(n), nullptr);
            }
        }
        // The face marker stands at the next mission, or on the last one when every stage is won.
        const int next = std::min(c.cleared + 1, c.stages);
        EXPECT_EQ(FacePlace(), Place(next));
        EXPECT_EQ(map().Basic_UnlockMissionCount, c.cleared);
        // The scroll comes to rest with the next mission in view.
        Seconds(2.0f);
        EXPECT_TRUE(InView(next));
        EXPECT_TRUE(Tappable(MissionButton(next)));
    }
}

TEST_F(ChallengeMap, OnlyOpenMissionsOpenTheirPanel) {
    Stages(60);
    ClearedWithMixedStars(44);
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.0f);
    // A mission above the next one is not open: the click only sounds.
    map().BtnMissionClick(Button(46));
    EXPECT_FALSE(Showing(Challenge("ShowMissionDataPanel")));
    OpenMission(45);
    ASSERT_TRUE(Showing(Challenge("ShowMissionDataPanel")));
    EXPECT_EQ(TextOf(ChallengePanel("SMD_TxtTitle")), "LEVEL 45");
    EXPECT_TRUE(ActiveSelf(ChallengePanel("Mission/Ga_Hard")));
    EXPECT_FALSE(ActiveSelf(ChallengePanel("Mission/Ga_Normal")));
    EXPECT_EQ(map().NowChooseMission, 45);
    EXPECT_EQ(UIStageMainPanel::_inst->NowChooseMission, 45);
    Click(ChallengePanel("SMD_BtnClose"));
    EXPECT_FALSE(Showing(Challenge("ShowMissionDataPanel")));
    OpenMission(44);
    EXPECT_EQ(TextOf(ChallengePanel("SMD_TxtTitle")), "LEVEL 44");
    EXPECT_TRUE(ActiveSelf(ChallengePanel("Mission/Ga_Normal")));

    // Back: the stage map shows again.
    Click(ChallengePanel("SMD_BtnClose"));
    Click(Challenge("Header/BtnBack"));
    Step(2);
    EXPECT_FALSE(UIChallengePanel::IsOpen());
    EXPECT_TRUE(UIStageMap::_inst->IsShowing());
    EXPECT_TRUE(Showing(Map("UIStageMainPanel")));
}

TEST_F(ChallengeMap, AWinOpensTheNextMissionWithItsCelebrationAndNextOpensItsPanelAfterwards) {
    ClearedWithMixedStars(13);
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.0f);
    const int energy = Energy();
    OpenMission(14);
    PlayMission();
    ASSERT_TRUE(gm().OnceGameStart);
    EXPECT_EQ(gm().NowStageData->StageID, 14);
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
    WinWithThreeStars();
    EXPECT_EQ(save().playerData.ChallengeMissionData.at(14), 3);
    ASSERT_EQ(UIStageMainPanel::ClearedStages(), 14);
    const int afterWin = Energy();

    // Next: back on the challenge map, mission 14 is won, and the face marker jumps to mission 15.
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Next"));
    Step(1);
    EXPECT_TRUE(UIChallengePanel::IsOpen());
    EXPECT_TRUE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_FALSE(UIStageMap::_inst->IsShowing());
    EXPECT_EQ(Look(14), PassLook(14));
    EXPECT_EQ(StarLook(14), StarSprite(3));
    EXPECT_TRUE(map().Celebrating());
    EXPECT_FALSE(ActiveSelf(MissionButton(15) + "/Txt_Number"));
    EXPECT_EQ(Look(15), LockedLook(15));
    EXPECT_FALSE(CuePlayed(AudioEnum::新关卡解锁));
    EXPECT_TRUE(map().GotoNext);
    EXPECT_FALSE(Showing(Challenge("ShowMissionDataPanel")));
    Seconds(1.05f);
    // Landed: the cue, the hard mission's effect with the number, the button held until it opens.
    EXPECT_EQ(FacePlace(), Place(15));
    EXPECT_TRUE(CuePlayed(AudioEnum::新关卡解锁));
    ASSERT_NE(Find(MissionButton(15) + "/JD_hong"), nullptr);
    EXPECT_EQ(TextOf(MissionButton(15) + "/JD_hong/Button/Text"), "15");
    EXPECT_FALSE(Button(15)->GetComponent<qf::Button>()->interactable);
    EXPECT_FALSE(Showing(Challenge("ShowMissionDataPanel")));
    Seconds(0.8f);
    EXPECT_FALSE(map().Celebrating());
    EXPECT_EQ(Look(15), NewLook(15));
    EXPECT_EQ(Number(15), "15");
    EXPECT_TRUE(ActiveSelf(MissionButton(15) + "/Txt_Number"));
    EXPECT_TRUE(Button(15)->GetComponent<qf::Button>()->interactable);
    // ... and then Next's panel opens on the new mission, spending nothing.
    EXPECT_TRUE(Showing(Challenge("ShowMissionDataPanel")));
    EXPECT_EQ(TextOf(ChallengePanel("SMD_TxtTitle")), "LEVEL 15");
    EXPECT_EQ(map().NowChooseMission, 15);
    EXPECT_FALSE(map().GotoNext);
    EXPECT_EQ(Energy(), afterWin);
    Seconds(1.5f);
    EXPECT_EQ(Find(MissionButton(15) + "/JD_hong"), nullptr);

    // The celebration plays once: opening the map again shows mission 15 as the next one at once.
    Click(ChallengePanel("SMD_BtnClose"));
    map().OpenChallengeMap();
    Step(2);
    EXPECT_FALSE(map().Celebrating());
    EXPECT_EQ(CueCount(AudioEnum::新关卡解锁), 1);
}

TEST_F(ChallengeMap, AfterReplayingAnOlderMissionNextOpensTheFollowingOneAtOnceWithoutACelebration) {
    ClearedWithMixedStars(8);
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.0f);
    OpenMission(7);
    PlayMission();
    WinWithThreeStars();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Next"));
    Seconds(0.2f);
    EXPECT_FALSE(map().Celebrating());
    EXPECT_TRUE(Showing(Challenge("ShowMissionDataPanel")));
    EXPECT_EQ(TextOf(ChallengePanel("SMD_TxtTitle")), "LEVEL 8");
    EXPECT_EQ(save().playerData.ChallengeMissionData.at(7), 3);
    EXPECT_EQ(UIStageMainPanel::ClearedStages(), 8);
    EXPECT_FALSE(CuePlayed(AudioEnum::新关卡解锁));
}

TEST_F(ChallengeMap, NextAskedOnlyAfterTheCelebrationOpensTheNewMissionAtOnce) {
    // After a pop-up that follows a result, Next comes when the map has long seen the win.
    ClearedWithMixedStars(10);
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.0f);
    OpenMission(11);
    PlayMission();
    WinWithThreeStars();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu"));
    Seconds(2.0f);
    EXPECT_FALSE(map().Celebrating());
    EXPECT_FALSE(Showing(Challenge("ShowMissionDataPanel")));
    map().OpenNextMissionDataPanelBegin();
    EXPECT_TRUE(Showing(Challenge("ShowMissionDataPanel")));
    EXPECT_EQ(TextOf(ChallengePanel("SMD_TxtTitle")), "LEVEL 12");
    EXPECT_FALSE(map().GotoNext);
}

TEST_F(ChallengeMap, AWinOnTheChallengeMapShowsOnTheStageMapAndTheOtherWayRound) {
    ClearedWithMixedStars(13);
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.0f);
    OpenMission(14);
    PlayMission();
    WinWithThreeStars();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu"));
    Seconds(2.0f);
    EXPECT_TRUE(UIChallengePanel::IsOpen());
    Click(Challenge("Header/BtnBack"));
    Step(2);
    EXPECT_EQ(TextOf(AreaTile(0) + "/Text"), "14/15");
    OpenArea(0);
    EXPECT_TRUE(ActiveSelf(StageTile(14) + "/star"));
    EXPECT_FALSE(ActiveSelf(StageTile(15) + "/suo"));

    // Won on the stage map: the challenge map shows it when it opens, every mission won.
    OpenStage(15);
    Play();
    WinWithThreeStars();
    Click(Pve("ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu"));
    Step(2);
    EXPECT_TRUE(Showing(Map("UIStageAreaPanel")));
    EXPECT_FALSE(UIChallengePanel::IsOpen());
    OpenChallengeMap();
    EXPECT_EQ(Look(15), PassLook(15));
    EXPECT_EQ(StarLook(15), StarSprite(3));
    EXPECT_EQ(Number(15), "15");
    EXPECT_EQ(FacePlace(), Place(16));  // the face waits at the next mission
}

TEST_F(ChallengeMap, TheMapSwitchesTheMatchCamerasOffAndGivesWayToTheStageMap) {
    ClearedWithMixedStars(2);
    LeaveTitle();
    gm().MainCamera->gameObject()->SetActive(true);
    OpenChallengeMap();
    EXPECT_FALSE(gm().MainCamera->gameObject()->activeSelf());
    EXPECT_FALSE(gm().AimCamera->gameObject()->activeSelf());
    // A stage map screen that shows (the main menu's own way to the map) takes the map's place.
    UIStageMap::_inst->AreaScreen->SetActive(true);
    Step(2);
    EXPECT_FALSE(UIChallengePanel::IsOpen());
    EXPECT_TRUE(Tappable(AreaTile(0)));
}

TEST_F(ChallengeMap, OpeningOffersTheDailySupplyWhenItCanBeClaimedElseTheSignIn) {
    ClearedWithMixedStars(2);
    LeaveTitle();
    ASSERT_TRUE(Tappable(UIMainMenuPanel::_inst->BtnChallengeMap->transform()->Path()));
    ASSERT_TRUE(Click(UIMainMenuPanel::_inst->BtnChallengeMap->transform()->Path()));
    Step(2);
    EXPECT_TRUE(UIChallengePanel::IsOpen());
    ASSERT_TRUE(UISubActivePanel::_inst);
    EXPECT_TRUE(UISubActivePanel::_inst->gameObject()->activeInHierarchy());
    UISubActivePanel::_inst->gameObject()->SetActive(false);
    Click(Challenge("Header/BtnBack"));

    // Claimed today: the day's sign-in instead, once.
    save().SaveDateTime_SubActiveRecoveTime();
    Click(UIMainMenuPanel::_inst->BtnChallengeMap->transform()->Path());
    Step(2);
    EXPECT_TRUE(UIChallengePanel::IsOpen());
    EXPECT_FALSE(UISubActivePanel::_inst->gameObject()->activeInHierarchy());
    ASSERT_TRUE(UISignInPanel::_inst);
    EXPECT_TRUE(UISignInPanel::_inst->gameObject()->activeInHierarchy());
}

TEST(ChallengeMapLayout, TheMapPictureScalesWithTheScreensShape) {
    const float ref = UIChallengePanel::kReferenceRatio;
    struct Case {
        float r, s;
    } cases[] = {{1.0f, 1.0f}, {0.75f, 0.875f}, {1.2f, 1.1f}};
    for (const Case& c : cases) EXPECT_NEAR(UIChallengePanel::MapScale(1000.0f * ref * c.r, 1000.0f), c.s, 1e-4f) << c.r;
    EXPECT_NEAR(UIChallengePanel::MapScale(450, 800), 1.0f, 1e-3f);
}

TEST(ChallengeMapLayout, TheTintGoesFromSkyBlueThroughLilacAndGreenToMint) {
    const auto rgb = [](float r, float g, float b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    struct Case {
        float t;
        Color c;
    } cases[] = {{0.0f, rgb(127, 190, 239)}, {0.33333f, rgb(168, 168, 255)}, {0.66666f, rgb(151, 255, 148)},
                 {0.5f, rgb(159, 212, 201)}, {0.83333f, rgb(154, 255, 172.7f)},
                 // At the top of the scroll (t = 1) a third of the green is left in the mint.
                 {1.0f, rgb(157, 255, 197.3f)}};
    for (const Case& k : cases) {
        const Color got = UIChallengePanel::MapTint(k.t);
        EXPECT_NEAR(got.r, k.c.r, 0.005f) << k.t;
        EXPECT_NEAR(got.g, k.c.g, 0.005f) << k.t;
        EXPECT_NEAR(got.b, k.c.b, 0.005f) << k.t;
        EXPECT_EQ(got.a, 1.0f);
    }
}

}  // namespace
}  // namespace qf::test
