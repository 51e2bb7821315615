/*
 * Registers a loader that reads a curve from JSON and rejects bad keys before the asset is handed
 * out.
 */
#include "engine/render/CurveAsset.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {
namespace {

// Each failure returns nullptr with the reason in error; when reading the fields fails, just the
// first message is passed on.
std::shared_ptr<Asset> LoadCurve(const std::string& name, const std::string& file, std::string& error) {
    Json json;
    if (!JsonFile::Read(file, json, error)) return nullptr;
    if (!json.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    auto asset = std::make_shared<CurveAsset>();
    asset->SetName(name);
    NullFieldContext ctx;
    FieldVisitor r = FieldVisitor::Reader(json, ctx, file);
    asset->curve.Reflect(r);
    r.FinishRead();
    if (!r.ok()) {
        error = r.errors().front();
        return nullptr;
    }
    const auto& keys = asset->curve.keys;
    if (keys.empty()) {
        error = file + "/keys: a curve needs at least one key";
        return nullptr;
    }
    // FloatCurve::Evaluate scans keys in order and relies on this check. Equal times pass and make
    // a step; times 0, 0.5, 0.4 fail at index 2.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value) ||
            (i > 0 && keys[i].time < keys[i - 1].time)) {
            error = file + "/keys/" + std::to_string(i) + ": keys must be finite and in time order";
            return nullptr;
        }
    }
    return asset;
}

// Initialising this constant performs the registration as a side effect, so no explicit call is
// needed.
const bool registered = [] {
    Resources::RegisterType<CurveAsset>("curves", {".json"}, LoadCurve);
    return true;
}();

}  // namespace
}  // namespace qf
