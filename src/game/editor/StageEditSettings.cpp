/*
 * Loads the stage editor's settings by merging the keys of a JSON file over a StageEditSettings
 * that the caller has already filled with defaults.
 */
#include "game/editor/StageEditSettings.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf {

StageEditSettings StageEditSettings::Load() {
    StageEditSettings settings;
    ReadFile(DataDirectory::File("editor.json"), settings);
    return settings;
}

bool StageEditSettings::ReadFile(const std::string& path, StageEditSettings& settings) {
    std::error_code ec;
    // With an error_code, exists answers false instead of throwing, so a path that cannot be
    // examined counts as missing.
    if (!std::filesystem::exists(path, ec)) return true;
    Json json;
    std::string error;
    if (!JsonFile::Read(path, json, error) || !json.is_object()) {
        Log::Error("editor settings: " + (error.empty() ? path + " is not a JSON object" : error) + "; ignored");
        return false;
    }
    // Keys go into a copy, so a wrong type leaves the caller's settings as they were. An unknown
    // key is logged but does not stop the copy from being taken over.
    StageEditSettings read = settings;
    bool ok = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "stageFolder" && it->is_string()) {
            read.stageFolder = it->get<std::string>();
        } else if (it.key() == "stageFolder") {
            Log::Error("editor settings: " + path + ": \"stageFolder\" must be a string; ignored");
            ok = false;
        } else {
            Log::Error("editor settings: " + path + ": unknown key \"" + it.key() + "\"; ignored");
        }
    }
    if (ok) settings = read;
    return ok;
}

}  // namespace qf
