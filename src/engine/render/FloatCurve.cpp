/*
 * Finds the first key at or after t and interpolates from the key before; beyond either end, that
 * end's value holds.
 */
#include "engine/render/FloatCurve.h"

namespace qf {

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const FloatKey &a = keys[i - 1], &b = keys[i];
        // Keys (0, 0.2) and (1, 1) give 0.6 at t = 0.5.
        if (t <= b.time) return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time) : b.value;
    }
    return keys.back().value;
}

}  // namespace qf
