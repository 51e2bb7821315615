/*
 * Plays the game with an AutoPlayer in a loop of player step, game frame and, in a window, picture
 * and pause. The loop ends when the player has finished, which gives the player's own exit code,
 * or at the first reason to stop, which gives 1. Two helpers make and delete a data directory
 * named after the process ID.
 */
#include "AutoplayMode.h"
#include "FramePacer.h"
#include "StopSignal.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/platform/GameLoop.h"
#include "game/autoplay/AutoPlayer.h"
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace qf {

int RunAutoplay(const LaunchOptions& options) {
    AutoPlayer::Settings settings;
    settings.stages = options.stages.value_or(0);
    settings.dt = options.dt;
    AutoPlayer player(std::cout, settings);
    // In a window the game is shown at its real pace; headless it runs as fast as it can.
    const bool windowed = Window::isOpen();
    FramePacer pacer;
    for (long frame = 0; !player.finished(); ++frame) {
        // The first reason that holds wins, so window events are pumped only when none of the
        // others does. With --frames 2, frames 0 and 1 run and the test stops the loop at frame 2.
        const char* stop = StopSignal::requested()                     ? "interrupted"
                           : Application::failed()                      ? "the game cannot go on"
                           : options.frames && frame >= *options.frames ? "the frame limit"
                           : windowed && !Window::PumpEvents()           ? "the window was closed"
                                                                         : nullptr;
        if (stop) {
            std::cout << "autoplay: stopped after " << frame << " frames (" << stop << ")\n";
            return 1;
        }
        player.Step();
        GameLoop::Frame(options.dt);
        if (windowed) {
            Window::Present();
            // The pause only sets the pace on screen; game time moves by the fixed options.dt
            // either way.
            pacer.Wait(Time::targetFrameRate());
        }
    }
    Log::Info("autoplay: done");
    return player.exitCode();
}

std::string MakeThrowawayDirectory() {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec) / ("quiverfall-autoplay-" + std::to_string(getpid()));
    // Process IDs come round again, so whatever an earlier run left under this name is cleared
    // first.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("autoplay: cannot make a data directory at " + dir.string() + ": " + ec.message());
        return "";
    }
    return dir.string();
}

void RemoveThrowawayDirectory(const std::string& path) {
    // An empty path is what MakeThrowawayDirectory returns on failure.
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace qf
