// The stage map and the lesson as a player sees them, drawn by the real renderer in a window on a
// private Xvfb display, at a small phone's 450 x 800 and a large one's 1080 x 1920: the area
// screen, the stage screen, the mission data panel and two steps of the lesson. On each picture
// every text and picture that shows lies inside the window, every text fits its own box, and the
// main parts are where their colours say. The pictures are written under the test folder
// (stagemap-*.png) to be looked at.
#include "game/menus/StageMapWorld.h"
#include "engine/core/Screen.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/menus/UITutorialPanel.h"
#include <vector>

namespace qf::test {
namespace {

struct Size {
    int w, h;
};

class StageMapScreens : public StageMapWorldOf<MatchScreenshotWorld>, public ::testing::WithParamInterface<Size> {
protected:
    StageMapScreens() : StageMapWorldOf<MatchScreenshotWorld>(GetParam().w, GetParam().h, 1200, 2000) {}

    Picture Shot(const std::string& name) {
        Step(2);
        Picture p = window.Draw(SceneManager::GetActiveScene());
        EXPECT_EQ(p.w, GetParam().w);
        EXPECT_EQ(p.h, GetParam().h);
        Renderer::Screenshot(PictureFile("stagemap-" + name + "-" + std::to_string(GetParam().w) + "x" +
                                         std::to_string(GetParam().h)));
        return p;
    }

    // Every text and picture shown under `root` lies inside the window, and every text fits the
    // box it is laid out in (nothing is cut by the screen's edge or spills out of its place).
    void ExpectInside(const std::string& root) {
        ExpectShownWithin(root, Rect(0, 0, float(GetParam().w), float(GetParam().h)), 3);
    }
};

TEST_P(StageMapScreens, TheAreaScreen) {
    Cleared(7);
    LeaveTitle();
    const Picture p = Shot("areas");
    ExpectInside(Map("UIStageMainPanel"));
    // Area 1's tile is its blue, area 2's shows its shadow; the title ribbon is red.
    EXPECT_GT(p.Share(ScreenRect(AreaTile(0)), 0x3d, 0x9b, 0xe9, 60), 0.3f);
    EXPECT_LT(p.Share(ScreenRect(AreaTile(1)), 0x3f, 0xb2, 0x7f, 40), 0.1f);
    EXPECT_GT(p.Share(ScreenRect(Map("UIStageMainPanel/Title")), 0xe0, 0x40, 0x30, 60), 0.3f);
}

TEST_P(StageMapScreens, TheStageScreen) {
    Cleared(7);
    LeaveTitle();
    OpenArea(0);
    const Picture p = Shot("stages");
    ExpectInside(Map("UIStageAreaPanel"));
    // Open stages are blue with gold numbers, locked ones grey.
    EXPECT_GT(p.Share(ScreenRect(StageTile(2)), 0x2e, 0x80, 0xd9, 50), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(StageTile(2) + "/num"), 0xff, 0xe6, 0x45, 60), 0.05f);
    EXPECT_GT(p.Share(ScreenRect(StageTile(12)), 0x6b, 0x7a, 0x8f, 40), 0.3f);
}

TEST_P(StageMapScreens, TheMissionDataPanel) {
    Cleared(7);
    LeaveTitle();
    OpenArea(0);
    OpenStage(3);
    const Picture p = Shot("mission");
    ExpectInside(Map("UIStageAreaPanel/ShowMissionDataPanel"));
    // The white card, its red ribbon and the green Play button.
    EXPECT_GT(p.Share(ScreenRect(Mission("Mission")), 0xff, 0xff, 0xff, 30), 0.5f);
    EXPECT_GT(p.Share(ScreenRect(Mission("Img_Ribbon")), 0xe0, 0x40, 0x30, 60), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(Mission("SMD_BtnPlay")), 0x5a, 0xc8, 0x40, 60), 0.4f);
    // A stage not available yet says so where the stars were.
    TearDown();
    SetUp();
    Cleared(15);
    LeaveTitle();
    OpenArea(1);
    OpenStage(16);
    Shot("mission-not-available");
    ExpectInside(Map("UIStageAreaPanel/ShowMissionDataPanel"));
}

TEST_P(StageMapScreens, TheLessonsSteps) {
    LeaveTitle();
    PassReadyGo();
    ASSERT_TRUE(UITutorialPanel::_inst);
    ASSERT_EQ(UITutorialPanel::_inst->tutorialState, TutorialState::准备点击);
    const Picture p = Shot("lesson-press");
    ExpectInside("UIManager/UITutorialPanel");
    EXPECT_GT(p.Share(ScreenRect("UIManager/UITutorialPanel/Ga_Top"), 0x1b, 0x28, 0x36, 40), 0.4f);
    UITutorialPanel::_inst->SetTutorialState(TutorialState::显示风量1);
    Shot("lesson-wind");
    ExpectInside("UIManager/UITutorialPanel");
    UITutorialPanel::_inst->SetTutorialState(TutorialState::第一箭);
    Shot("lesson-hits");
    ExpectInside("UIManager/UITutorialPanel");
    UITutorialPanel::_inst->SetTutorialState(TutorialState::通过);
    Shot("lesson-passed");
    ExpectInside("UIManager/UITutorialPanel");
}

INSTANTIATE_TEST_SUITE_P(Phones, StageMapScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
