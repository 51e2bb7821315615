/*
 * Brings up a private display and then the game window on it, and takes both down in the reverse
 * order. Start begins with Stop, so it can be called again on a running window, and pictures can
 * be taken between the two calls.
 */
#include "support/ScreenshotWindow.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace qf::test {

bool ScreenshotWindow::Start(int width, int height, std::string* error, int displayWidth, int displayHeight) {
    Stop();
    if (!display_.Start(displayWidth, displayHeight, error)) return false;
    // Set before the window is opened, because Stop does nothing without it and the failures below
    // rely on Stop to end the display.
    started_ = true;
    Window::Options options;
    options.vsync = false;
    options.highDpi = false;
    options.resizable = false;
    if (!Window::Open(width, height, options)) {
        // The message is built before Stop, which clears the display's name.
        if (error) *error = "the window did not open on " + display_.display();
        Stop();
        return false;
    }
    if (Renderer::IsHeadless()) {
        if (error) *error = "the window opened but the renderer stayed headless";
        Stop();
        return false;
    }
    return true;
}

void ScreenshotWindow::Stop() {
    if (!started_) return;
    if (Window::isOpen()) Window::Close();
    display_.Stop();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    started_ = false;
}

Picture ScreenshotWindow::Draw(Scene& scene) {
    Window::PumpEvents();
    FrameSystems::Run(FramePhase::Render, scene);
    return Picture::FromFrame();
}

Picture ScreenshotWindow::Frame(const std::string& file) {
    Picture p = Picture::FromFrame();
    if (!file.empty()) Renderer::Screenshot(file);
    Window::Present();
    Window::PumpEvents();
    return p;
}

}  // namespace qf::test
