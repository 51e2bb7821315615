/*
 * Starts tweens on widgets, runs the game loop for a set time and compares the values with where
 * the tween should be. Linear easing is set wherever a value is checked midway, so the expected
 * number is simple proportion. The tweens advance inside Frame, so nothing moves until Run is
 * called.
 */
#include "UITestWorld.h"
#include "engine/ui/UITweens.h"

namespace qf::test {
namespace {

class UITweensTest : public UITestWorld {
protected:
    void TearDown() override {
        // Tweens are global while the widgets belong to the fixture's scene, so running ones are
        // stopped before the scene goes.
        Tweens::KillAll();
        UITestWorld::TearDown();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one. Run(0.5f) is 30 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
};

TEST_F(UITweensTest, FadesAndColoursOfGraphicsAndGroups) {
    Image* flash = Box("ImgFlash", {0, 0}, {768, 1366});
    flash->color = Color(1, 1, 1, 0);
    GameObject* title = Widget("GGT_Txt");
    Text* text = title->AddComponent<Text>();
    text->color = Color(1, 1, 1, 0);
    CanvasGroup* group = Widget("FP_GaStar1")->AddComponent<CanvasGroup>();

    UITweens::Fade(flash, 1.0f, 1.0f).SetDelay(0.25f).SetEase(Ease::Linear);
    UITweens::Color(text, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    UITweens::Fade(group, 0.0f, 0.5f);
    Run(0.5f);
    // The delay uses up 0.25 of the 0.5 seconds, leaving a quarter of the one-second fade.
    EXPECT_NEAR(flash->color.a, 0.25f, 0.03f);
    EXPECT_NEAR(text->color.g, 0.5f, 0.03f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
    Run(1.0f);
    EXPECT_EQ(flash->color.a, 1.0f);
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
}

TEST_F(UITweensTest, RectMovesResizesAndTheKillByObject) {
    RectTransform* panel = UI::RectOf(Widget("Panel"));
    RectTransform* bar = UI::RectOf(Widget("PointProfess", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    UITweens::AnchorPos(panel, Vector2(0, -120), 0.5f);
    UITweens::OffsetMax(bar, Vector2(-340, 0), 0.5f);
    Run(0.6f);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, -120));
    EXPECT_EQ(bar->offsetMax(), Vector2(-340, 0));
    // Only the upper-right offset was tweened, so the lower-left one must not move.
    EXPECT_EQ(bar->offsetMin(), Vector2(0, 0));

    UITweens::AnchorPosX(panel, 300, 1.0f);
    Run(0.2f);
    // Exactly one: the panel's earlier half-second move has already ended and no longer counts.
    EXPECT_EQ(Tweens::Kill(panel->gameObject()), 1);
    const float x = panel->anchoredPosition().x;
    Run(1.0f);
    EXPECT_EQ(panel->anchoredPosition().x, x);
    EXPECT_EQ(panel->anchoredPosition().y, -120);
}

TEST_F(UITweensTest, LocalPositionTweensMoveWidgetsThroughTheirLayout) {
    // A widget anchored to the top-right corner, moved by the tween kit's plain local move.
    RectTransform* badge = UI::RectOf(Widget("Badge", nullptr, {1, 1}, {1, 1}, {-50, -50}, {100, 100}));
    const Vector3 home = badge->localPosition();
    Tweens::LocalMoveY(badge, home.y - 200, 0.5f);
    Run(0.6f);
    // The local move of -200 shows up in the anchored position: -50 - 200 = -250.
    EXPECT_NEAR(badge->anchoredPosition().y, -250, 1e-3f);
    // The layout still holds after the screen changes shape.
    Screen::SetSize(900, 1366);
    canvas->SyncToScreen();
    // The badge's centre is 50 left of the right edge and half its width is 50, so its right side
    // touches the screen edge at any width.
    EXPECT_NEAR(badge->GetScreenRect().xMax(), 900, 1e-2f);
}

TEST_F(UITweensTest, FillAmountCountsDown) {
    Image* timeLine = Box("Img_TimeLine", {0, 0}, {400, 20});
    timeLine->type = Image::Type::Filled;
    timeLine->fillMethod = Image::FillMethod::Horizontal;
    UITweens::FillAmount(timeLine, 0.0f, 2.0f).SetEase(Ease::Linear);
    Run(1.0f);
    // One second of two, from full down to empty, leaves half.
    EXPECT_NEAR(timeLine->fillAmount, 0.5f, 0.02f);
}

}  // namespace
}  // namespace qf::test
