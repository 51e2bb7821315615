/*
 * Builds the settings by layering files over one struct, each overwriting only what it validly
 * sets. Problems are logged and the earlier value survives, so Load can ignore the results of
 * ReadFile.
 */
#include "engine/services/StorePageSettings.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/UrlOpener.h"
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf {

bool StorePageSettings::ReadFile(const std::string& path, StorePageSettings& settings, bool optional) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (!optional) Log::Error("store settings: " + path + " is missing");
        return optional;
    }
    Json json;
    std::string error;
    // An empty error here means the file parsed but its top level is not an object, such as an
    // array.
    if (!JsonFile::Read(path, json, error) || !json.is_object()) {
        Log::Error("store settings: " + (error.empty() ? path + " is not a JSON object" : error) + "; ignored");
        return false;
    }
    // Work happens on a copy that starts from the caller's values, so absent or refused keys keep
    // them.
    StorePageSettings read = settings;
    bool ok = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "storePageUrl") {
            Log::Error("store settings: " + path + ": unknown key \"" + it.key() + "\"; ignored");
            // An unknown key is logged but does not make the result false.
            continue;
        }
        if (it->is_string() && UrlOpener::IsOpenableUrl(it->get<std::string>())) {
            read.storePageUrl = it->get<std::string>();
        } else {
            Log::Error("store settings: " + path + ": \"storePageUrl\" must be an http, https or market address; ignored");
            ok = false;
        }
    }
    settings = read;
    return ok;
}

StorePageSettings StorePageSettings::Load() {
    StorePageSettings settings;
    ReadFile(Resources::root() + "/data/store.json", settings, false);
    // Read second so that the player's file wins over the shipped one.
    ReadFile(DataDirectory::File("store.json"), settings, true);
    return settings;
}

}  // namespace qf
