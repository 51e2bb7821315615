/*
 * Builds animation clips from JSON and registers the loader that Resources uses for them. The
 * loader reads the file and passes the document to FromJson, which checks the top-level fields and
 * has ReadTrack parse each track. The first problem ends the parse: its place in the document goes
 * into the error text, the half-built clip is dropped and the loader adds the clip's name and file
 * before logging. What gets through keeps the rules that playback relies on: a positive length,
 * and at least one key per track in ascending time.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace qf {
namespace {
using Json = nlohmann::json;

// A number that fits a float.
bool ReadNumber(const Json& j, float& out) {
    NullFieldContext ctx;
    std::string error;
    return FieldCodec<float>::Read(j, out, ctx, error);
}

// A wrong length fails before anything is written; a bad element fails after the ones ahead of it
// have been stored in out.
bool ReadNumbers(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ReadNumber(j[i], out[i])) return false;
    return true;
}

bool ReadTrack(const Json& j, const std::string& at, AnimationTrack& track, std::string& error) {
    if (!j.is_object()) {
        error = at + ": expected an object";
        return false;
    }
    // Unknown names are refused, so a misspelt optional field such as "path" is reported instead
    // of silently taking its default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys") {
            error = at + "/" + it.key() + ": unknown field";
            return false;
        }
    }
    const auto path = j.find("path");
    if (path != j.end() && !path->is_string()) {
        error = at + "/path: expected a string";
        return false;
    }
    track.path = path != j.end() ? path->get<std::string>() : "";
    const auto property = j.find("property");
    // A missing property and one that is not a string both become "", which ends in the same error
    // as an unknown name.
    const std::string prop = property != j.end() && property->is_string() ? property->get<std::string>() : "";
    if (prop == "position") track.property = AnimatedProperty::Position;
    else if (prop == "rotation") track.property = AnimatedProperty::Rotation;
    else if (prop == "scale") track.property = AnimatedProperty::Scale;
    else {
        error = at + "/property: expected \"position\", \"rotation\" or \"scale\"";
        return false;
    }
    const auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        error = at + "/keys: expected a list of at least one key";
        return false;
    }
    for (size_t k = 0; k < keys->size(); ++k) {
        const Json& key = (*keys)[k];
        const std::string kat = at + "/keys/" + std::to_string(k);
        if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
            error = kat + ": expected { \"time\": seconds, \"value\": [...] }";
            return false;
        }
        float time = 0.0f;
        if (!ReadNumber(key["time"], time)) {
            error = kat + "/time: expected a number";
            return false;
        }
        // Equal times are allowed: keys at 0, 1, 1 and 2 make the value jump at 1 second.
        if (!track.times.empty() && time < track.times.back()) {
            error = kat + "/time: keys must be in ascending time";
            return false;
        }
        if (time < 0.0f) {
            error = kat + "/time: must not be negative";
            return false;
        }
        // Each key adds one time and one value, to rotations or to vectors, so the same index
        // finds both; evaluation depends on that.
        track.times.push_back(time);
        float v[4] = {0, 0, 0, 1};
        const Json& value = key["value"];
        if (track.property == AnimatedProperty::Rotation) {
            // The number of elements selects the form. A quaternion is written x, y, z, w in the
            // file while the constructor takes w first, hence v[3] in front; all zeros are refused
            // because they have no direction to normalize.
            if (ReadNumbers(value, 3, v)) track.rotations.push_back(math::Euler(v[0], v[1], v[2]));
            else if (ReadNumbers(value, 4, v) && (v[0] || v[1] || v[2] || v[3]))
                track.rotations.push_back(glm::normalize(Quaternion(v[3], v[0], v[1], v[2])));
            else {
                error = kat + "/value: expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
                return false;
            }
        } else {
            if (!ReadNumbers(value, 3, v)) {
                error = kat + "/value: expected [x, y, z]";
                return false;
            }
            track.vectors.emplace_back(v[0], v[1], v[2]);
        }
    }
    return true;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "expected a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks") {
            error = "/" + it.key() + ": unknown field";
            return nullptr;
        }
    }
    if (auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) {
            error = "/loop: expected a boolean";
            return nullptr;
        }
        clip->loop_ = loop->get<bool>();
    }
    const auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array()) {
        error = "/tracks: expected a list";
        return nullptr;
    }
    float lastKey = 0.0f;
    for (size_t i = 0; i < tracks->size(); ++i) {
        AnimationTrack track;
        if (!ReadTrack((*tracks)[i], "/tracks/" + std::to_string(i), track, error)) return nullptr;
        // The last time exists because ReadTrack refuses an empty key list. The largest over all
        // tracks becomes the default length, or is checked against the given one.
        lastKey = std::max(lastKey, track.times.back());
        clip->tracks_.push_back(std::move(track));
    }
    if (auto length = json.find("length"); length != json.end()) {
        float seconds = 0.0f;
        if (!ReadNumber(*length, seconds) || seconds <= 0.0f) {
            error = "/length: expected a number above 0";
            return nullptr;
        }
        clip->length_ = seconds;
        // The small tolerance absorbs rounding in hand-written times: with a length of 0.5, a key
        // at 0.50005 passes and one at 0.501 is refused.
        if (lastKey > clip->length_ + 1e-4f) {
            error = "/length: a key lies after the end of the clip";
            return nullptr;
        }
    } else {
        clip->length_ = lastKey > 0.0f ? lastKey : 1.0f;  // a single pose still takes time to play
    }
    return clip;
}

namespace {
// Initializing this constant runs the registration as part of the program's static initialization,
// so no other code has to call it.
const bool registered = [] {
    Resources::RegisterType<AnimationClip>(
        "animations", {".json"},
        [](const std::string& name, const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
            Json json;
            std::shared_ptr<AnimationClip> clip;
            // If the file cannot be read, clip stays null and the reader's error is the one
            // wrapped below.
            if (JsonFile::Read(file, json, error)) clip = AnimationClip::FromJson(json, error);
            if (!clip) {
                error = "animation clip '" + name + "' (" + file + "): " + error;
                Log::Error(error);
            }
            return clip;
        });
    return true;
}();
}  // namespace

}  // namespace qf
