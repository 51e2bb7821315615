/*
 * Opens a private window before the match UI world is built and closes it after that world is torn
 * down.
 */
#include "support/MatchScreenshotWorld.h"
#include <filesystem>

namespace qf::test {

void MatchScreenshotWorld::SetUp() {
    if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
    std::string why;
    // Comes before MatchUIWorld::SetUp, which sets its own screen size unless a window is already
    // open.
    ASSERT_TRUE(window.Start(width_, height_, &why, displayWidth_, displayHeight_)) << why;
    MatchUIWorld::SetUp();
}

void MatchScreenshotWorld::TearDown() {
    MatchUIWorld::TearDown();
    window.Stop();
}

std::string MatchScreenshotWorld::PictureFile(const std::string& name) const {
    return (std::filesystem::path(directory).parent_path() / (name + ".png")).string();
}

}  // namespace qf::test
