// A duel in progress as a player sees it, drawn by the real renderer in windows of the phone's
// two reference sizes on a private Xvfb display: the two fighter cards at the top, the clock
// between them, the field's target kinds down the left edge, the wind and the range on the right,
// and the AI's shot banner. The pictures are written under the test folder (duel-*.png).
#include "support/MatchScreenshotWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/data/SaveManager.h"
#include <fstream>

namespace qf::test {
namespace {

struct Size {
    int width, height;
};

class DuelPicture : public MatchScreenshotWorld, public ::testing::WithParamInterface<Size> {
protected:
    DuelPicture() : MatchScreenshotWorld(GetParam().width, GetParam().height, 1200, 2000) {}
    void SetUp() override {
        MatchScreenshotWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        root().GaGameTitle->SetActive(false);
        save().IsPassTutorial = true;
        root().Ga_UIMainMenuPanel->SetActive(true);
        // The AI's first arrow lands once the ready-go banner has gone.
        std::ofstream(directory + "/duel.json") << R"({"aiPauseMin": 5, "aiPauseMax": 6, "aiAimError": 0})";
        Renderer::SetHeadless(true);  // frames between the pictures go undrawn
        Step();
    }
    void TearDown() override {
        Renderer::SetHeadless(false);
        MatchScreenshotWorld::TearDown();
    }
    // The widget's rectangle on the screen, in pixels from the bottom-left.
    Rect ScreenRect(const std::string& path) {
        GameObject* go = Find(path);
        auto* rect = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
        if (!rect) return Rect();
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    }
};

TEST_P(DuelPicture, ADuelInProgress) {
    ASSERT_TRUE(Click("UIManager/UIMainMenuPanel/Ga_Duel/BtnDuel"));
    Step();
    ASSERT_TRUE(Click("UIManager/DialogBox/ImgDialogBoxBG/Btn_A"));
    // The cards slide in over 2 s; the AI's first arrow is scored a few seconds later and its
    // banner holds for a second.
    ASSERT_TRUE(StepUntil([&] { return gm().FighterDataPlayer2.Arrow == 4; }, 900));
    Step(20);
    Renderer::SetHeadless(false);
    Step();
    const Picture p = window.Frame(PictureFile("duel-" + std::to_string(GetParam().width)));
    Renderer::SetHeadless(true);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.w, Screen::width());

    // Every part of the panel lies on the screen.
    const char* parts[] = {"Player1", "Player2", "Ga_Clock", "Ga_TimeBar", "Ga_TargetKinds", "Ga_Range",
                           "Img_GetScoreBG2", "TxtPVPMessage"};
    for (const char* part : parts) {
        const Rect r = ScreenRect(std::string("UIManager/UIPVPFightPanel/") + part);
        SCOPED_TRACE(part);
        EXPECT_GT(r.width, 0.0f);
        EXPECT_GE(r.x, -1.0f);
        EXPECT_GE(r.y, -1.0f);
        EXPECT_LE(r.xMax(), p.w + 1.0f);
        EXPECT_LE(r.yMax(), p.h + 1.0f);
    }
    // The cards are drawn: fighter 1's blue stripe and fighter 2's red one.
    const Vector2 stripe1 = ScreenRect("UIManager/UIPVPFightPanel/Player1/Img_Stripe").center();
    const Vector2 stripe2 = ScreenRect("UIManager/UIPVPFightPanel/Player2/Img_Stripe").center();
    const uint8_t* blue = p.At(int(stripe1.x), int(stripe1.y));
    const uint8_t* red = p.At(int(stripe2.x), int(stripe2.y));
    EXPECT_GT(blue[2], blue[0] + 60) << "fighter 1's stripe is blue";
    EXPECT_GT(red[0], red[2] + 60) << "fighter 2's stripe is red";
}

INSTANTIATE_TEST_SUITE_P(Phones, DuelPicture, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
}  // namespace qf::test
