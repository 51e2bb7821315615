#pragma once
// Holds a window run to the game's target frame rate (Time::targetFrameRate(), 60 while the game
// sets none) by sleeping what is left of each frame. With vsync at 60 Hz the swap already waits
// and nothing is left to sleep; faster screens and windows without vsync are held to the target.
// A frame that overran starts a new schedule instead of being caught up with a burst of frames.
#include <chrono>

namespace qf {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultFrameRate = 60;

    // How long to sleep at `now` after a frame, for `targetFrameRate` frames per second.
    Clock::duration Remainder(Clock::time_point now, int targetFrameRate);
    // Sleeps the remainder.
    void Wait(int targetFrameRate);

private:
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace qf
