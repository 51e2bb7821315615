// The title screen as a player sees it, drawn by the real renderer in a window on a private Xvfb
// display: it covers the game until a stage starts, and a stage started by the driver (as by any
// other route) shows the range instead. The pictures are written as title-*.png beside the test's
// folder, to be looked at.
#include "support/MatchScreenshotWorld.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr int kRows = 150;  // the lowest rows of the screen

// The title's sky gradient reaches the bottom of the screen; the range shows sand and grass there.
bool TitleSky(uint8_t r, uint8_t g, uint8_t b) { return b > 200 && b > r + 25 && g > r; }
bool Ground(uint8_t r, uint8_t g, uint8_t b) {
    return (r > 150 && g > 120 && b < 160 && r > b + 40) || (g > r + 20 && g > b + 30);
}

class TitleScreenshot : public MatchScreenshotWorld {
protected:
    TitleScreenshot() : MatchScreenshotWorld(kWidth, kHeight) {}
};

TEST_F(TitleScreenshot, AStageStartedByTheDriverShowsTheRangeNotTheTitle) {
    Step(2);
    const Picture title = window.Frame(PictureFile("title-before"));
    ASSERT_FALSE(title.empty());
    ASSERT_GT(title.Count(TitleSky, kHeight - kRows, kHeight), kWidth * kRows / 2) << "the title screen is up";

    const Json started = driver.Handle({{"cmd", "stage"}, {"id", 2}});
    ASSERT_EQ(started["ok"], true) << started;
    Seconds(1.5f);
    const Picture range = window.Frame(PictureFile("title-stage"));
    ASSERT_FALSE(range.empty());
    EXPECT_LT(range.Count(TitleSky, kHeight - kRows, kHeight), kWidth * kRows / 10) << "the title covers the stage";
    EXPECT_GT(range.Count(Ground, kHeight - kRows, kHeight), kWidth * kRows / 2) << "the range's ground";
}

}  // namespace
}  // namespace qf::test
