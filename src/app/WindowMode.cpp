/*
 * Runs the frames while the game has a window. OpenGameWindow comes first and decides whether a
 * window is possible at all; RunWindowed then opens the sound device, hands control to one of
 * three loops and switches to the silent backend when that loop ends. Each loop runs frames,
 * itself or through the driver, and shows them with Window::Present. All three stop on a signal or
 * when Window::PumpEvents returns false, and give back the process's exit code.
 */
#include "WindowMode.h"
#include "FramePacer.h"
#include "StopSignal.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverRenderCommands.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Window.h"
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace qf {
namespace {

// Frames at the real pace until the window closes.
int RunInteractive(const LaunchOptions& options) {
    using Clock = std::chrono::steady_clock;
    FramePacer pacer;
    auto last = Clock::now();
    float dt = options.dt;  // the first frame has no previous one to measure from
    while (!StopSignal::requested() && Window::PumpEvents()) {
        GameLoop::Frame(dt);
        Window::Present();
        pacer.Wait(Time::targetFrameRate());
        // The clock is read after the wait, so dt covers drawing, presenting and pacing together:
        // the full time from one frame to the next.
        const auto now = Clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    Log::Info(StopSignal::requested() ? "interrupted; stopping" : "window closed; stopping");
    return Application::exitCode();
}

// A fixed number of fixed-length frames, e.g. for the screenshot of a given frame.
int RunFrames(const LaunchOptions& options) {
    Window::SetVSync(false);
    const int frames = options.frames.value_or(1);
    int ran = 0;
    while (ran < frames && !StopSignal::requested() && Window::PumpEvents()) {
        GameLoop::Frame(options.dt);
        // The last frame is held back: of three frames, two are presented here and the third only
        // after the capture below.
        if (++ran < frames) Window::Present();
    }
    int code = 0;
    if (!options.screenshot.empty()) {
        std::string error;
        if (ran < frames) {
            Log::Error("screenshot " + options.screenshot + ": the run stopped after " + std::to_string(ran) + " of " +
                       std::to_string(frames) + " frames");
            code = 1;
        } else if (!DriverRenderCommands::CaptureFrame(options.screenshot, error)) {
            Log::Error(error);
            code = 1;
        }
    }
    Window::Present();
    Log::Info("ran " + std::to_string(ran) + (ran == 1 ? " frame" : " frames"));
    return code != 0 ? code : Application::exitCode();
}

// The driver's commands, one line each; after a command that ran frames the window shows the
// last of them.
int RunDriver(const LaunchOptions& options) {
    Driver driver(options.dt);
    driver.SetStopRequest(&StopSignal::requested);
    std::string line;
    // The stop conditions come before getline, so a quit command ends the loop without waiting for
    // another line.
    while (!driver.quitRequested() && !StopSignal::requested() && std::getline(std::cin, line)) {
        if (!Window::PumpEvents()) break;
        const uint64_t before = Time::frameCount();
        const std::string answer = driver.HandleLine(line);
        // Flushed at once, since a program at the other end of a pipe may wait for the answer
        // before it sends more.
        if (!answer.empty()) std::cout << answer << '\n' << std::flush;
        if (Time::frameCount() != before) Window::Present();
    }
    return Application::exitCode();
}

}  // namespace

bool OpenGameWindow(const LaunchOptions& options) {
    bool display = false;
    // A variable that is set but empty does not count as a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) display = true;
    if (!display) {
        std::cerr << "quiverfall: no display found; running headless\n";
        return false;
    }
    Window::Options window;
    window.fitDisplay = true;
    const int width = options.sized ? options.width : Window::kDefaultWidth;
    const int height = options.sized ? options.height : Window::kDefaultHeight;
    if (!Window::Open(width, height, window)) {
        std::cerr << "quiverfall: the window cannot be opened; running headless\n";
        return false;
    }
    return true;
}

int RunWindowed(const LaunchOptions& options) {
    Audio::OpenDevice();
    int code = 0;
    // The driver wins over the other options; a screenshot asked for without a frame count runs a
    // single frame.
    if (options.driver) code = RunDriver(options);
    else if (options.frames || !options.screenshot.empty()) code = RunFrames(options);
    else code = RunInteractive(options);
    Audio::UseSilentBackend();
    return code;
}

}  // namespace qf
