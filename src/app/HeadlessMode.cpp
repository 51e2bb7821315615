#include "HeadlessMode.h"
#include "engine/core/Log.h"
#include "engine/platform/Driver.h"
#include "engine/platform/GameLoop.h"
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace qf {
namespace {

std::atomic<bool> g_interrupted{false};
void OnSignal(int) { g_interrupted = true; }

void RunPaced(float dt) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
    auto next = Clock::now();
    while (!g_interrupted) {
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
        driver.Run(std::cin, std::cout);
        return 0;
    }
    if (options.frames) {
        for (int i = 0; i < *options.frames; ++i) GameLoop::Frame(options.dt);
        Log::Info("ran " + std::to_string(*options.frames) + (*options.frames == 1 ? " frame" : " frames"));
        return 0;
    }
    RunPaced(options.dt);
    return 0;
}

}  // namespace qf
