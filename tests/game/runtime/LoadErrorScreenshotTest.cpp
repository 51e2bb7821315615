// The error screen of a game that cannot start, as a player sees it: the real program in a window
// on a private Xvfb display, over a copy of the assets whose UI root template names a component
// that does not exist, at a small and a large phone size (450 x 800 and 1080 x 1920). The run shows
// the error screen until its frames end and exits with the failure code; the picture has the title
// and the words in the middle and nothing but the background along the screen's edges. The
// pictures are written under the test folder (load-error-<w>x<h>.png) to be looked at.
#include "support/GameProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

namespace fs = std::filesystem;

struct Size {
    int w, h;
};

bool Background(uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - 0x18) <= 12 && std::abs(g - 0x24) <= 12 && std::abs(b - 0x34) <= 12;
}
bool TitleColour(uint8_t r, uint8_t g, uint8_t b) { return r > 200 && g > 100 && g < 170 && b > 90 && b < 160; }
bool Light(uint8_t r, uint8_t g, uint8_t b) { return r > 170 && g > 170 && b > 170; }

class LoadErrorScreens : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
        std::string why;
        ASSERT_TRUE(display_.Start(GetParam().w + 40, GetParam().h + 40, &why)) << why;
        fs::copy(QF_ASSETS_DIR, assets_.path(), fs::copy_options::recursive);
        std::string text = assets_.Read("prefabs/UIManager.json");
        const size_t at = text.find("\"type\": \"Canvas\"");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 16, "\"type\": \"Canvass\"");
        assets_.Write("prefabs/UIManager.json", text);
    }
    GameProcess::Environment Env() const {
        return {{"DISPLAY", display_.display()},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"SDL_AUDIODRIVER", "dummy"},
                {"QUIVERFALL_ASSETS_DIR", assets_.path()}};
    }

    VirtualDisplay display_;
    TempDir assets_;
    TempDir data_;
};

TEST_P(LoadErrorScreens, TheErrorScreenStandsWholeOnTheScreen) {
    const Size size = GetParam();
    const std::string name = "load-error-" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png";
    const std::string file = (fs::path(data_.path()).parent_path() / name).string();
    const GameProcess::Result run = GameProcess::Run(
        {"--data-dir", data_.path(), "--seed", "5", "--size", std::to_string(size.w) + "x" + std::to_string(size.h),
         "--frames", "90", "--screenshot", file},
        "", Env());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("the game cannot go on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("screenshot " + file), std::string::npos) << run.err;

    const Picture p = Picture::Load(file);
    ASSERT_FALSE(p.empty());
    ASSERT_EQ(p.w, size.w);
    ASSERT_EQ(p.h, size.h);
    // The title in its warm red in the middle of the screen, the reason and the log's place in
    // light words below it, and the loading line gone.
    EXPECT_GT(p.Count(TitleColour, p.h * 2 / 5, p.h / 2), 40) << "the title";
    EXPECT_GT(p.Count(Light, p.h / 2, p.h * 3 / 4), 200) << "the reason and the log's place";
    EXPECT_EQ(p.Count(Light, p.h * 17 / 20, p.h), 0) << "nothing below the words";
    // Along every edge nothing but the background: no word is cut by the screen's edge.
    const int band = std::max(4, p.w / 40);
    int off = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (x >= band && x < p.w - band && y >= band && y < p.h - band) continue;
            const uint8_t* c = &p.rgba[(size_t(y) * p.w + x) * 4];
            off += !Background(c[0], c[1], c[2]);
        }
    EXPECT_EQ(off, 0) << "pixels along the edges that are not the background";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, LoadErrorScreens, ::testing::Values(Size{450, 800}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace qf::test
