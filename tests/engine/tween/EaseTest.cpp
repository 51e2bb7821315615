/*
 * Checks the easing curves in two ways: against a table of known values, and through properties
 * that hold for whole groups of curves. The table test runs once per Sample. The property tests
 * walk kAll or step through the enum's numbers, and some of them depend on the order in which Ease
 * declares its curves.
 */
#include "engine/tween/Ease.h"
#include <gtest/gtest.h>
#include <ostream>

namespace qf {
namespace {

struct Sample {
    Ease ease;
    float t;
    float value;
    // googletest finds this by name and prints it for a failing sample in place of raw bytes.
    friend void PrintTo(const Sample& s, std::ostream* os) { *os << "ease " << int(s.ease) << " at " << s.t; }
};

class EaseSamples : public ::testing::TestWithParam<Sample> {};

TEST_P(EaseSamples, MatchTheStandardCurves) {
    EXPECT_NEAR(GetParam().value, Evaluate(GetParam().ease, GetParam().t), 1e-4f);
}

// For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InExpo at 0.5 is 2 to the power -5
// = 0.03125.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseSamples,
    ::testing::Values(
        Sample{Ease::Linear, 0.25f, 0.25f}, Sample{Ease::InSine, 0.5f, 0.292893f}, Sample{Ease::OutSine, 0.5f, 0.707107f},
        Sample{Ease::InOutSine, 0.25f, 0.146447f}, Sample{Ease::InQuad, 0.5f, 0.25f}, Sample{Ease::OutQuad, 0.5f, 0.75f},
        Sample{Ease::OutQuad, 0.25f, 0.4375f}, Sample{Ease::InOutQuad, 0.25f, 0.125f},
        Sample{Ease::InOutQuad, 0.75f, 0.875f}, Sample{Ease::InCubic, 0.5f, 0.125f},
        Sample{Ease::OutCubic, 0.5f, 0.875f}, Sample{Ease::InOutCubic, 0.25f, 0.0625f},
        Sample{Ease::InOutCubic, 0.75f, 0.9375f}, Sample{Ease::InQuart, 0.5f, 0.0625f},
        Sample{Ease::OutQuart, 0.5f, 0.9375f}, Sample{Ease::InOutQuart, 0.25f, 0.03125f},
        Sample{Ease::InExpo, 0.5f, 0.03125f}, Sample{Ease::OutExpo, 0.5f, 0.96875f},
        Sample{Ease::InOutExpo, 0.25f, 0.015625f}, Sample{Ease::InBack, 0.5f, -0.0876975f},
        Sample{Ease::OutBack, 0.5f, 1.0876975f}, Sample{Ease::InElastic, 0.5f, -0.015625f},
        Sample{Ease::OutElastic, 0.5f, 1.015625f}, Sample{Ease::OutBounce, 0.5f, 0.765625f},
        Sample{Ease::InBounce, 0.5f, 0.234375f}, Sample{Ease::InOutBounce, 0.25f, 0.1171875f}));

// A curve missing from this list is skipped by the tests that loop over it.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
                         Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
                         Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart, Ease::InExpo,     Ease::OutExpo,
                         Ease::InOutExpo, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,  Ease::InElastic,
                         Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        EXPECT_EQ(0.0f, Evaluate(e, 0.0f)) << int(e);
        EXPECT_EQ(1.0f, Evaluate(e, 1.0f)) << int(e);
        // Times outside 0 to 1 are held at the ends.
        EXPECT_EQ(0.0f, Evaluate(e, -2.0f)) << int(e);
        EXPECT_EQ(1.0f, Evaluate(e, 3.0f)) << int(e);
    }
}

TEST(Ease, InOutCurvesPassTheMiddleAndOutMirrorsIn) {
    // Steps by three because each family is declared as In, Out, InOut from InSine on; a curve
    // inserted between them would pair the wrong ones.
    for (int i = int(Ease::InSine); i <= int(Ease::InOutBounce); i += 3) {
        const Ease in = Ease(i), out = Ease(i + 1), inOut = Ease(i + 2);
        EXPECT_NEAR(0.5f, Evaluate(inOut, 0.5f), 1e-5f) << i;
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-4f) << i << " at " << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1.0f - Evaluate(inOut, 1.0f - t), 1e-4f) << i << " at " << t;
        }
    }
}

TEST(Ease, CurvesWithoutOvershootNeverGoBack) {
    for (Ease e : kAll) {
        // Back and Elastic curves overshoot and Bounce curves fall back between bounces, so they
        // are left out. This check and the next rely on the enum order.
        if (e >= Ease::InBack && e <= Ease::InOutElastic) continue;
        if (e >= Ease::InBounce) continue;
        float last = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(e, i / 100.0f);
            EXPECT_GE(v, last - 1e-6f) << int(e);
            last = v;
        }
    }
}

}  // namespace
}  // namespace qf
