#pragma once
// A number over a 0..1 span, linear between keys. No keys: 1.
//     {"keys": [{"time": 0, "value": 0.2}, {"time": 1, "value": 1}]}
#include "engine/core/FieldVisitor.h"
#include <vector>

namespace qf {

struct FloatKey {
    float time = 0.0f;
    float value = 1.0f;
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};

struct FloatCurve {
    std::vector<FloatKey> keys;  // in time order
    bool empty() const { return keys.empty(); }
    float Evaluate(float t) const;
    void Reflect(FieldVisitor& v) { v.Field("keys", keys); }
};

}  // namespace qf
