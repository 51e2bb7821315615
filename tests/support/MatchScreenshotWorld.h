#pragma once
// The match UI world (MatchUIWorld: the game scene over a fresh profile) in a window of the given
// size on a private Xvfb display, drawn by the real renderer, for screenshot tests of the game.
// Skips the test when Xvfb is not installed; a fixture that adds to SetUp checks first:
//
//     void SetUp() override {
//         MatchScreenshotWorld::SetUp();
//         if (IsSkipped() || HasFatalFailure()) return;
//         ...
//     }
#include "support/MatchUIWorld.h"
#include "support/ScreenshotWindow.h"
#include <string>

namespace qf::test {

class MatchScreenshotWorld : public MatchUIWorld {
protected:
    MatchScreenshotWorld(int width, int height, int displayWidth = 1024, int displayHeight = 1024)
        : width_(width), height_(height), displayWidth_(displayWidth), displayHeight_(displayHeight) {}
    void SetUp() override;
    void TearDown() override;

    // Where a picture named `name` is written to be looked at: <name>.png beside the test's folder.
    std::string PictureFile(const std::string& name) const;

    ScreenshotWindow window;

private:
    int width_, height_, displayWidth_, displayHeight_;
};

}  // namespace qf::test
