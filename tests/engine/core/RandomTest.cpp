/*
 * Checks the static Random generator: the bounds of its int and float ranges, and that a seed
 * fully determines what follows. Int ranges leave out the upper bound while float ranges can
 * return it. The generator's state is shared, so tests seed it before drawing, and each draw
 * advances the sequence for the next.
 */
#include "engine/core/Random.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace qf {
namespace {

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // All five values have to turn up in the 2000 draws, so a range that never reaches one of its
    // ends fails too.
    EXPECT_EQ((std::set<int>{-2, -1, 0, 1, 2}), seen);
    EXPECT_EQ(4, Random::Range(4, 4));  // empty range
    // A reversed range counts as empty and returns the first argument.
    EXPECT_EQ(4, Random::Range(4, 1));
}

TEST(Random, IntRangeCoversTheWholeIntSpan) {
    Random::Seed(11);
    for (int i = 0; i < 100; ++i) {
        // The width, 2^32 - 1, does not fit in an int, so it has to be computed in a wider or
        // unsigned type.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::Seed(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_FLOAT_EQ(2.0f, Random::Range(2.0f, 2.0f));
}

TEST(Random, FloatRangeReachesBothEnds) {
    // Seeds whose first draw is the lowest and the highest of the generator's steps.
    Random::Seed(56816690);
    EXPECT_EQ(0.0f, Random::value());
    // value() used up the first draw, so the same seed is set again to give Range that same draw:
    // 0 maps to 2, and in the second pair 1 maps to 2 + 3 * 1 = 5.
    Random::Seed(56816690);
    EXPECT_EQ(2.0f, Random::Range(2.0f, 5.0f));
    Random::Seed(40838795);
    EXPECT_EQ(1.0f, Random::value());
    Random::Seed(40838795);
    EXPECT_EQ(5.0f, Random::Range(2.0f, 5.0f));
}

TEST(Random, ASeedReplaysTheSameSequence) {
    // Int draws at even steps and float draws at odd ones, so the replay covers both kinds taken
    // from one sequence.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Random::Range(0.0f, 10.0f) : float(Random::Range(0, 1000)));
        return out;
    };
    Random::Seed(2024);
    EXPECT_EQ(2024u, Random::seed());
    const auto first = draw();
    Random::Seed(2024);
    EXPECT_EQ(first, draw());
    Random::Seed(2025);
    EXPECT_NE(first, draw());
}

TEST(Random, IntDrawsAreTheSameOnEveryStandardLibrary) {
    // Pinned values: the int range is computed by hand from the standard 64-bit Mersenne twister.
    Random::Seed(12345);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(Random::Range(0, 100));
    // Any change in how Range consumes or maps generator output shifts these numbers, and with
    // them every sequence replayed from a seed.
    EXPECT_EQ((std::vector<int>{46, 21, 85, 54, 96, 45}), got);
}

}  // namespace
}  // namespace qf
