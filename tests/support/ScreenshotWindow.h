#pragma once
// The window of a screenshot test or a render benchmark: a private Xvfb display (Mesa draws into
// it in software) with the game window on it, opened at an exact size in pixels (no vsync, no
// high-DPI scaling, not resizable) so that pictures come out the same on every machine. A scene of
// the test's own is drawn with Draw; a game scene draws in its frames, read back with Frame.
//
//     void SetUp() override {
//         if (!ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
//         std::string why;
//         ASSERT_TRUE(window_.Start(kWidth, kHeight, &why)) << why;
//     }
//     void TearDown() override { window_.Stop(); }
#include "support/Picture.h"
#include "support/VirtualDisplay.h"
#include <string>

namespace qf {
class Scene;
}

namespace qf::test {

class ScreenshotWindow {
public:
    ScreenshotWindow() = default;
    ScreenshotWindow(const ScreenshotWindow&) = delete;
    ScreenshotWindow& operator=(const ScreenshotWindow&) = delete;
    ~ScreenshotWindow() { Stop(); }

    // True when an Xvfb program is on the PATH.
    static bool Available() { return VirtualDisplay::Available(); }

    // Starts the display (of the given screen size) and opens a window of width x height pixels
    // that the renderer draws into; false with a reason when either fails.
    bool Start(int width, int height, std::string* error = nullptr, int displayWidth = 1024, int displayHeight = 1024);
    // Closes the window and the display and puts the screen size back to the reference size.
    void Stop();

    // Handles the window's events, runs the render phase of `scene` and reads the frame back.
    Picture Draw(Scene& scene);
    // Reads back the frame that the game loop drew last (a game scene draws in its own frames),
    // and writes it to `file` as a PNG to be looked at when a name is given. Then shows it and
    // handles the window's events, as the game's window does after every frame.
    Picture Frame(const std::string& file = "");

private:
    VirtualDisplay display_;
    bool started_ = false;
};

}  // namespace qf::test
