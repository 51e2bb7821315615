#pragma once
// Colour (alpha included) over a 0..1 span, linear between keys. No keys: white.
//     {"keys": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ff800000"}]}
#include "engine/core/FieldVisitor.h"
#include <vector>

namespace qf {

struct ColorKey {
    float time = 0.0f;
    Color color = Color::White();
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("color", color);
    }
};

struct ColorGradient {
    std::vector<ColorKey> keys;  // in time order
    bool empty() const { return keys.empty(); }
    Color Evaluate(float t) const;
    void Reflect(FieldVisitor& v) { v.Field("keys", keys); }
};

}  // namespace qf
