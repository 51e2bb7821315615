/*
 * Finds the first key at or after t and blends towards it from the key before; beyond either end,
 * that end's colour holds.
 */
#include "engine/render/ColorGradient.h"

namespace qf {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const ColorKey &a = keys[i - 1], &b = keys[i];
        if (t <= b.time) return b.time > a.time ? Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time)) : b.color;
    }
    return keys.back().color;
}

}  // namespace qf
