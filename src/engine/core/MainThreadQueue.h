#pragma once
// Work handed to the main thread by background tasks. Any thread may Post; the main thread runs
// what was posted when it drains the queue. The game's queue, Main(), is drained once per frame
// at the start of the frame (FramePhase::EarlyUpdate), so completions see a whole frame's state.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace qf {

class MainThreadQueue {
public:
    // The queue the game loop drains every frame.
    static MainThreadQueue& Main();

    // Thread-safe; never runs `fn` itself.
    void Post(std::function<void()> fn);
    // Runs, in posting order, everything posted before the call; what those calls post waits for
    // the next drain. Main thread only. Returns the number run.
    size_t Drain();
    // Drops everything pending without running it.
    void Clear();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;  // kept between drains to reuse its storage
    bool draining_ = false;
};

}  // namespace qf
