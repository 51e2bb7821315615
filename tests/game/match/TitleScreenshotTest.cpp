// The title screen as a player sees it, drawn by the real renderer in a window on a private Xvfb
// display: it covers the game until a stage starts, and a stage started by the driver (as by any
// other route) shows the range instead. Pictures are written under the test folder
// (title-*.png) to be looked at.
#include "support/MatchUIWorld.h"
#include "support/ScreenshotWindow.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/match/GameManager.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// The reference screen, which the match UI's world sets for its layout.
constexpr int kWidth = 768, kHeight = 1366;

// The title's sky gradient reaches the bottom of the screen; the range shows sand and grass there.
bool TitleSky(uint8_t r, uint8_t g, uint8_t b) { return b > 200 && b > r + 25 && g > r; }
bool Ground(uint8_t r, uint8_t g, uint8_t b) {
    return (r > 150 && g > 120 && b < 160 && r > b + 40) || (g > r + 20 && g > b + 30);
}

class TitleScreenshot : public MatchUIWorld {
protected:
    void SetUp() override {
        if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(window_.Start(kWidth, kHeight, &why, 1024, 1500)) << why;
        MatchUIWorld::SetUp();
    }
    void TearDown() override {
        MatchUIWorld::TearDown();
        window_.Stop();
    }
    Picture Draw(const std::string& name) {
        Picture p = window_.Draw(SceneManager::GetActiveScene());
        Renderer::Screenshot(directory + "/title-" + name + ".png");
        return p;
    }
    static constexpr int kRows = 250;                 // the lowest rows of the screen
    static int Bottom() { return kWidth * kRows; }

    ScreenshotWindow window_;
};

TEST_F(TitleScreenshot, AStageStartedByTheDriverShowsTheRangeNotTheTitle) {
    Step(2);
    const Picture title = Draw("before");
    ASSERT_FALSE(title.empty());
    ASSERT_GT(title.Count(TitleSky, kHeight - kRows, kHeight), Bottom() / 2) << "the title screen is up";

    const Json started = driver.Handle({{"cmd", "stage"}, {"id", 2}});
    ASSERT_EQ(started["ok"], true) << started;
    Seconds(1.5f);
    const Picture range = Draw("stage");
    ASSERT_FALSE(range.empty());
    EXPECT_LT(range.Count(TitleSky, kHeight - kRows, kHeight), Bottom() / 10) << "the title covers the stage";
    EXPECT_GT(range.Count(Ground, kHeight - kRows, kHeight), Bottom() / 2) << "the range's ground";
}

}  // namespace
}  // namespace qf::test
