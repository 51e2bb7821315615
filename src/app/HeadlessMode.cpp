#include "HeadlessMode.h"
#include "StopSignal.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/platform/GameLoop.h"
#include <chrono>
#include <iostream>
#include <thread>

namespace qf {
namespace {

void RunPaced(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
    auto next = Clock::now();
    while (!StopSignal::requested() && !Application::failed()) {
        GameLoop::Frame(dt);
        next += frame;
        std::this_thread::sleep_until(next);
    }
    Log::Info(Application::failed() ? "stopping: the game cannot go on" : "interrupted; stopping");
}

}  // namespace

int RunHeadless(const LaunchOptions& options) {
    if (options.driver) {
        // Answers go to stdout, one line each; everything else (the log) goes to stderr and the file.
        // A script keeps its answers after a failure (it may look at the error screen); the exit
        // code tells the failure.
        Driver driver(options.dt);
        driver.SetStopRequest(&StopSignal::requested);
        driver.Run(std::cin, std::cout);
        return Application::exitCode();
    }
    if (options.frames) {
        int ran = 0;
        for (; ran < *options.frames && !StopSignal::requested() && !Application::failed(); ++ran)
            GameLoop::Frame(options.dt);
        Log::Info("ran " + std::to_string(ran) + (ran == 1 ? " frame" : " frames"));
        return Application::exitCode();
    }
    RunPaced(options.dt);
    return Application::exitCode();
}

}  // namespace qf
