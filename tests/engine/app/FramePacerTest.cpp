// The window's frame pacing, on made-up times: what is left of each frame is slept, overruns are
// not caught up with bursts, and a game without a target frame rate gets 60.
#include "app/FramePacer.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Pace {
    const char* name;
    int targetFrameRate;
    std::vector<double> frameEndsMs;  // when each frame ended
    std::vector<double> sleepsMs;     // what the pacer sleeps after it
};

class FramePacerTest : public ::testing::TestWithParam<Pace> {};

TEST_P(FramePacerTest, SleepsWhatIsLeftOfTheFrame) {
    const Pace& p = GetParam();
    FramePacer pacer;
    const Clock::time_point zero{};
    ASSERT_EQ(p.frameEndsMs.size(), p.sleepsMs.size());
    for (size_t i = 0; i < p.frameEndsMs.size(); ++i) {
        const auto now = zero + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double, std::milli>(p.frameEndsMs[i]));
        EXPECT_NEAR(Ms(pacer.Remainder(now, p.targetFrameRate)), p.sleepsMs[i], 0.01) << p.name << " frame " << i;
    }
}

constexpr double kP = 1000.0 / 60;  // one frame at 60 fps

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(
        // Frames taking 4 ms each are held to 60 fps: the schedule starts after the first frame.
        Pace{"quick frames", 60, {100, 100 + 4, 100 + kP + 4, 100 + 2 * kP + 4}, {0, kP - 4, kP - 4, kP - 4}},
        // Vsync at 60 Hz already waits: nothing is left to sleep.
        Pace{"vsync", 60, {0, kP, 2 * kP, 3 * kP}, {0, 0, 0, 0}},
        // A 144 Hz swap is held to 60 fps.
        Pace{"fast screen", 60, {0, 1000.0 / 144, kP + 1000.0 / 144}, {0, kP - 1000.0 / 144, kP - 1000.0 / 144}},
        // No target set: 60 fps all the same.
        Pace{"no target", -1, {0, 5, kP + 5}, {0, kP - 5, kP - 5}},
        Pace{"30 fps", 30, {0, 10, 2 * kP + 10}, {0, 2 * kP - 10, 2 * kP - 10}},
        // A frame slightly late is made up by the next one; a long stall starts a new schedule
        // rather than a burst of frames without sleep.
        Pace{"slightly late", 60, {0, kP + 3, 2 * kP + 1}, {0, 0, 0}},
        Pace{"stall", 60, {0, 200, 204, 204 + kP}, {0, 0, kP - 4, kP - 4}}),
    [](const ::testing::TestParamInfo<Pace>& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
}  // namespace qf::test
