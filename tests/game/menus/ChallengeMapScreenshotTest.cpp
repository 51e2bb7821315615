// The challenge map as a player sees it, drawn by the real renderer in a window on a private Xvfb
// display, at a small phone's 450 x 800 and a large one's 1080 x 1920: the map part-way up with its
// next mission, and a mission's data panel over it. The header and the panel lie inside the window,
// their texts fit their boxes, every mission button in view shows its number whole, and the parts
// are where their colours say. The pictures are written under the test folder (challenge-*.png) to
// be looked at.
#include "game/menus/ChallengeMapWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include <vector>

namespace qf::test {
namespace {

struct Size {
    int w, h;
};

class ChallengeMapScreens : public ChallengeMapWorldOf<MatchScreenshotWorld>, public ::testing::WithParamInterface<Size> {
protected:
    ChallengeMapScreens() : ChallengeMapWorldOf<MatchScreenshotWorld>(GetParam().w, GetParam().h, 1200, 2000) {}

    Picture Shot(const std::string& name) {
        Step(2);
        Picture p = window.Draw(SceneManager::GetActiveScene());
        EXPECT_EQ(p.w, GetParam().w);
        EXPECT_EQ(p.h, GetParam().h);
        Renderer::Screenshot(PictureFile("challenge-" + name + "-" + std::to_string(GetParam().w) + "x" +
                                         std::to_string(GetParam().h)));
        return p;
    }
    static bool Inside(const Rect& r, const Rect& in) {
        return r.x >= in.x - 1.5f && r.y >= in.y - 1.5f && r.xMax() <= in.xMax() + 1.5f && r.yMax() <= in.yMax() + 1.5f;
    }
    Rect Window() const { return Rect(0, 0, float(GetParam().w), float(GetParam().h)); }
    // The mission buttons wholly inside the scroll view, with their number texts fitting.
    int ButtonsInView() {
        const Rect view = ScreenRect(Challenge("ScrollView/Viewport"));
        int seen = 0;
        for (const auto& [n, button] : map().Dic_BtnMission) {
            if (!button || n > UIChallengePanel::StageCount()) continue;
            const Rect r = UI::RectOf(button.get())->GetScreenRect();
            if (!Inside(r, view)) continue;
            ++seen;
            ExpectShownWithin(MissionButton(n), Window(), 2);
        }
        return seen;
    }
};

TEST_P(ChallengeMapScreens, TheMapPartWayUp) {
    Stages(60);
    for (int s = 1; s <= 22; ++s) save().ChallengeMissionDataChange(s, (s - 1) % 3 + 1);
    save().IsPassTutorial = true;
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.5f);
    const Picture p = Shot("map");
    ExpectShownWithin(Challenge("Header"), Window(), 2);
    EXPECT_GE(ButtonsInView(), 6);
    // The next mission is gold, a cleared one blue, one not open yet grey; the ribbon is red.
    EXPECT_GT(p.Share(ScreenRect(MissionButton(23)), 0xf8, 0xc0, 0x30, 70), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(MissionButton(21)), 0x4a, 0x9e, 0xec, 70), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(MissionButton(24)), 0xaa, 0xb3, 0xbd, 50), 0.3f);
    EXPECT_GT(p.Share(ScreenRect(Challenge("Header/Title")), 0xe0, 0x40, 0x30, 60), 0.2f);
}

TEST_P(ChallengeMapScreens, AMissionsPanelOverTheMap) {
    for (int s = 1; s <= 4; ++s) save().ChallengeMissionDataChange(s, 3);
    save().IsPassTutorial = true;
    LeaveTitle();
    OpenChallengeMap();
    Seconds(1.0f);
    OpenMission(5);
    const Picture p = Shot("mission");
    ExpectShownWithin(Challenge("ShowMissionDataPanel/ImgBG0"), Window(), 2);
    EXPECT_GT(p.Share(ScreenRect(ChallengePanel("SMD_BtnPlay")), 0x5a, 0xc8, 0x40, 60), 0.4f);
    // Mission 5 is hard: the red marker shows.
    EXPECT_GT(p.Share(ScreenRect(ChallengePanel("Mission/Ga_Hard")), 0xe0, 0x40, 0x30, 70), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Phones, ChallengeMapScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
