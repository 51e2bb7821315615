// The built-in player in a window on a private Xvfb display (Mesa draws in software), as the real
// program: --frames N --screenshot F writes frame N, and what it shows is the match the player is
// in, not the title screen it tapped away.
#include "support/GameProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// The title's sky gradient reaches the bottom of the screen; a match shows the range's sand and
// grass there.
bool TitleSky(uint8_t r, uint8_t g, uint8_t b) { return b > 200 && b > r + 25 && g > r; }
bool Ground(uint8_t r, uint8_t g, uint8_t b) { return (r > 150 && g > 120 && b < 160 && r > b + 40) || (g > r + 20 && g > b + 30); }

class AutoPlayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed; no window tests";
        std::string why;
        ASSERT_TRUE(display_.Start(1024, 1024, &why)) << why;
    }
    GameProcess::Environment Env() const {
        return {{"DISPLAY", display_.display()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
    }

    VirtualDisplay display_;
    TempDir dir_;
};

TEST_F(AutoPlayWindow, AFrameLimitedRunWritesItsPictureOfTheMatchWithoutTheTitle) {
    const std::string file = dir_ / "autoplay.png";
    // Frame 240 (4 s): the title was tapped, stage 1 has started and its ready-go is on screen.
    const auto run = GameProcess::Run({"--autoplay", "--stages", "1", "--seed", "7", "--frames", "240", "--screenshot",
                                       file, "--data-dir", dir_.path()},
                                      "", Env());
    EXPECT_NE(run.out.find("autoplay: stopped after 240 frames (the frame limit)"), std::string::npos) << run.out;
    ASSERT_TRUE(std::filesystem::exists(file)) << "no screenshot was written\n" << run.err;
    const Picture p = Picture::Load(file);
    ASSERT_FALSE(p.empty());
    ASSERT_EQ(p.w, 450);
    ASSERT_EQ(p.h, 800);
    const int bottom = p.w * 150;  // the lowest 150 rows
    EXPECT_LT(p.Count(TitleSky, 650, 800), bottom / 10) << "the title screen covers the match";
    EXPECT_GT(p.Count(Ground, 650, 800), bottom / 2) << "the range's ground";
}

}  // namespace
}  // namespace qf::test
