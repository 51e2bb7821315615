/*
 * Reads settings in layers: Load starts from the struct's defaults and applies two files in turn,
 * each changing just the keys it holds. ReadFile deals with absent or unreadable files and passes
 * the text to ReadText, which checks each key by itself. Problems are logged and do not stop the
 * load.
 */
#include "engine/services/RewardedVideoSettings.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf {

bool RewardedVideoSettings::ReadFile(const std::string& path, RewardedVideoSettings& settings, bool optional) {
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    if (!std::filesystem::exists(path, ec)) {
        if (!optional) Log::Error("ad settings: " + path + " is missing");
        return optional;
    }
    std::string text, error;
    if (!JsonFile::ReadText(path, text, error)) {
        Log::Error("ad settings: " + error + "; ignored");
        return false;
    }
    return ReadText(text, path, settings);
}

bool RewardedVideoSettings::ReadText(std::string_view text, const std::string& path, RewardedVideoSettings& settings) {
    nlohmann::json json;
    std::string error;
    if (!JsonFile::Parse(text, path, json, error)) {
        Log::Error("ad settings: " + error + "; ignored");
        return false;
    }
    if (!json.is_object()) {
        Log::Error("ad settings: " + path + " is not a JSON object; ignored");
        return false;
    }
    // The copy starts from the current values, so keys missing from the file keep them. A bad
    // value drops only its own key: the good ones are still stored, though the result is false.
    RewardedVideoSettings read = settings;
    bool ok = true;
    auto bad = [&](const char* key, const char* expected) {
        Log::Error("ad settings: " + path + ": \"" + key + "\" must be " + expected + "; ignored");
        ok = false;
    };
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == "adAppKey") {
            if (it->is_string()) read.adAppKey = it->get<std::string>();
            else bad("adAppKey", "a string");
        } else if (key == "videoAvailable") {
            if (it->is_boolean()) read.videoAvailable = it->get<bool>();
            else bad("videoAvailable", "true or false");
        } else if (key == "breakSeconds") {
            // The type is tested first because get would throw on a non-number. Both limits are
            // allowed: 0 and 600 pass, 600.5 is refused.
            if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 600)
                read.breakSeconds = it->get<float>();
            else bad("breakSeconds", "a number of seconds from 0 to 600");
        } else {
            // An unknown key is logged but does not make the result false.
            Log::Error("ad settings: " + path + ": unknown key \"" + key + "\"; ignored");
        }
    }
    settings = read;
    return ok;
}

RewardedVideoSettings RewardedVideoSettings::Load() {
    RewardedVideoSettings settings;
    ReadFile(Resources::root() + "/data/ads.json", settings, false);
    // Read second so that it wins: breakSeconds 3 above and only videoAvailable false here give 3
    // and false.
    ReadFile(DataDirectory::File("ads.json"), settings, true);
    return settings;
}

}  // namespace qf
