#include "HeadlessMode.h"
#include "StopSignal.h"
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
    while (!StopSignal::requested()) {
        GameLoop::Frame(dt);
        next += frame;
        std::this_thread::sleep_until(next);
    }
    Log::Info("interrupted; stopping");
}

}  // namespace

int RunHeadless(const LaunchOptions& options) {
    if (options.driver) {
        // Answers go to stdout, one line each; everything else (the log) goes to stderr and the file.
        Driver driver(options.dt);
        driver.SetStopRequest(&StopSignal::requested);
        driver.Run(std::cin, std::cout);
        return 0;
    }
    if (options.frames) {
        int ran = 0;
        for (; ran < *options.frames && !StopSignal::requested(); ++ran) GameLoop::Frame(options.dt);
        Log::Info("ran " + std::to_string(ran) + (ran == 1 ? " frame" : " frames"));
        return 0;
    }
    RunPaced(options.dt);
    return 0;
}

}  // namespace qf
