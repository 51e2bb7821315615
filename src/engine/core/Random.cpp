#include "engine/core/Random.h"
#include <cstdint>
#include <random>

namespace qf {
namespace {
uint64_t g_seed = 5489u;
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(g_seed);
    return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}
uint64_t Random::seed() { return g_seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection sampling by hand rather than std::uniform_int_distribution, whose output differs
    // between standard libraries: a seed must replay the same run on every platform.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Engine()();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 2^24 + 1 evenly spaced values from 0 to 1, both ends reachable.
    constexpr uint64_t kSteps = 1u << 24;
    const uint64_t n = Engine()() % (kSteps + 1);
    return static_cast<float>(static_cast<double>(n) / kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace qf
