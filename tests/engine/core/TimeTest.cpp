/*
 * Checks how the static Time clock turns raw frame lengths into game time and unscaled time.
 * BeginFrame limits the given length to between 0 and a third of a second, then applies the time
 * scale to game time only. The state is global, so the fixture resets it before and after each
 * test.
 */
#include "engine/core/Time.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, DeltaTimeIsTheRealFrameTimeCappedAtAThirdOfASecond) {
    Time::BeginFrame(0.02f);
    EXPECT_FLOAT_EQ(0.02f, Time::deltaTime());
    Time::BeginFrame(2.0f);  // a long stall
    EXPECT_FLOAT_EQ(1.0f / 3.0f, Time::deltaTime());
    EXPECT_FLOAT_EQ(1.0f / 3.0f, Time::unscaledDeltaTime());
    // A negative length counts as 0 but still as a frame, so the total stays 0.02 + 1/3 after
    // three frames.
    Time::BeginFrame(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, Time::deltaTime());
    EXPECT_EQ(3u, Time::frameCount());
    EXPECT_FLOAT_EQ(0.02f + 1.0f / 3.0f, Time::time());
}

TEST_F(TimeTest, TimeScaleMultipliesGameTimeOnly) {
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(0.05f, Time::deltaTime());
    EXPECT_FLOAT_EQ(0.1f, Time::unscaledDeltaTime());
    Time::SetTimeScale(2.0f);
    Time::BeginFrame(1.0f);  // the cap applies before the scale
    EXPECT_FLOAT_EQ(2.0f / 3.0f, Time::deltaTime());
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTime) {
    Time::BeginFrame(0.1f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(0.0f, Time::deltaTime());
    // Only the first frame, run at scale 1, adds game time; unscaled time goes on to 0.1 + 10 *
    // 0.1 = 1.1.
    EXPECT_FLOAT_EQ(0.1f, Time::time());
    EXPECT_NEAR(1.1f, Time::unscaledTime(), 1e-5f);
    EXPECT_EQ(11u, Time::frameCount());
    // A negative scale is stored as 0, so game time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(0.0f, Time::timeScale());
}

TEST_F(TimeTest, GameTimeStaysAccurateOverAnHourOfFrames) {
    // These are 216,000 additions. Near 3600 neighbouring floats lie about 0.00024 apart, so a
    // plain float sum would round on each frame and could drift past the tolerance.
    for (int i = 0; i < 60 * 3600; ++i) Time::BeginFrame(1.0f / 60.0f);
    EXPECT_NEAR(3600.0f, Time::time(), 1e-3f);
    EXPECT_NEAR(3600.0f, Time::unscaledTime(), 1e-3f);
}

}  // namespace
}  // namespace qf
