// The bow rig as the renderer draws it, in a window on a private Xvfb display: the bow and the
// drawing hand at rest, the string drawn back, and at the eye the scope's reticle centred on the
// screen over the aim point.
#include "PlayerRange.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/shooting/Player.h"
#include "support/ScreenshotWindow.h"
#include <gtest/gtest.h>
#include <memory>

namespace qf {
namespace {

constexpr int kWidth = 270, kHeight = 480;

class PlayerScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(window_.Start(kWidth, kHeight, &why)) << why;
        range_ = std::make_unique<PlayerRange>();
        Player& rig = range_->player();
        rig.SetBow();
        rig.SetArrow();
        rig.SetAim();
    }
    void TearDown() override {
        range_.reset();
        window_.Stop();
    }
    void Draw() {
        range_->Frame();
        picture_ = window_.Frame();
        ASSERT_FALSE(picture_.empty());
    }
    const uint8_t* At(Vector2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, picture_.w - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, picture_.h - 1);
        return picture_.At(x, y);
    }
    // Differs from the sky, sampled in the top-left corner.
    bool Drawn(Vector2 screen) const {
        const uint8_t* sky = At({1, static_cast<float>(picture_.h - 2)});
        const uint8_t* c = At(screen);
        return std::abs(c[0] - sky[0]) + std::abs(c[1] - sky[1]) + std::abs(c[2] - sky[2]) > 30;
    }
    Vector2 OnScreen(const Vector3& world) const {
        return Vector2(range_->player().AimCamera->WorldToScreenPoint(world));
    }
    Vector3 World(const char* path) const { return range_->player().transform()->Find(path)->position(); }

    test::ScreenshotWindow window_;
    std::unique_ptr<PlayerRange> range_;
    test::Picture picture_;
};

TEST_F(PlayerScreenshotTest, TheBowRestsLowOnTheRightAndTheStringFollowsTheHand) {
    Draw();
    const Vector2 riser = OnScreen(World("Ga_Aim/Ga_Bow/Bow"));
    EXPECT_GT(riser.x, kWidth / 2.0f);
    EXPECT_LT(riser.y, kHeight / 2.0f);
    EXPECT_TRUE(Drawn(riser));
    const Vector3 restNock = World("Ga_Aim/Ga_Bow/Hand/Finger");
    const Vector2 drawnSpot = OnScreen(restNock + Vector3(0, 0, -0.8f));
    EXPECT_FALSE(Drawn(drawnSpot));

    range_->PointerDown();
    ASSERT_TRUE(range_->RunUntil([&] { return range_->player().AnimatorTime > 0.85f; }));
    Draw();
    // The hand (and the string with it) is drawn back toward the eye.
    EXPECT_TRUE(Drawn(OnScreen(World("Ga_Aim/Ga_Bow/Hand/Finger"))));
    EXPECT_TRUE(Drawn(drawnSpot));
}

TEST_F(PlayerScreenshotTest, AtTheEyeTheReticleCoversTheAimPoint) {
    ASSERT_TRUE(range_->DrawToAim());
    range_->Frames(3);
    Draw();
    const Player& rig = range_->player();
    const Vector2 centre(rig.m_pos1);
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 2.0f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 2.0f);
    const uint8_t* dot = At(centre);
    EXPECT_LT(dot[0] + dot[1] + dot[2], 3 * 70) << "the reticle's dot is dark";
    // The ring around it, and clear sky between the ring and the reticle's cross.
    const Vector3 scope = rig.MagnifierMass->transform()->position();
    EXPECT_TRUE(Drawn(OnScreen(scope + Vector3(0, 0.24f, 0))));
    EXPECT_FALSE(Drawn(OnScreen(scope + Vector3(0.12f, 0.12f, 0))));
    const Vector2 aim(rig.WorldCamera->WorldToScreenPoint(rig.Cube->transform()->position()));
    EXPECT_NEAR(aim.x, centre.x, 0.5f);
    EXPECT_NEAR(aim.y, centre.y, 0.5f);
}

}  // namespace
}  // namespace qf
