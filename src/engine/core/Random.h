#pragma once
// The game's one random generator, seedable (--seed) so runs can be repeated.
#include <cstdint>

namespace qf {

class Random {
public:
    // [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    static float value();
    static void Seed(uint64_t seed);
    static uint64_t seed();
};

}  // namespace qf
