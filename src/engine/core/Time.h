#pragma once
// Frame time. The game loop calls BeginFrame once per frame with the real elapsed seconds; game
// code reads deltaTime (capped, times timeScale) and the rest.
#include <cstdint>

namespace qf {

class Time {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(time_); }                  // game time since start
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }  // real time since start
    static uint64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Advances to the next frame with `realSeconds` elapsed.
    static void BeginFrame(float realSeconds);
    // Back to the start state (tests, new runs).
    static void Reset();

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    // Summed in double: a float sum of frame times drifts by milliseconds within an hour.
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline uint64_t frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
};

}  // namespace qf
