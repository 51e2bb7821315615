#pragma once
// A curve authored in its own file, assets/curves/<name>.json, shared by name like any asset:
//     {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.8}, {"time": 1, "value": 1}]}
// Linear between keys (FloatCurve). The loader refuses a file without keys or with keys out of
// time order, naming the file.
#include "engine/core/Asset.h"
#include "engine/render/FloatCurve.h"

namespace qf {

class CurveAsset : public Asset {
public:
    FloatCurve curve;
    float Evaluate(float t) const { return curve.Evaluate(t); }
};

}  // namespace qf
