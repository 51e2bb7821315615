/*
 * Builds the server settings by laying one JSON file over another. Load starts from empty settings
 * and calls ReadFile twice, the later file winning for each key it holds. ReadFile works on a
 * copy, checks the keys that were read, puts the earlier value back for a refused one and then
 * hands the copy over. Url joins the finished base address and a path.
 */
#include "game/services/ServerSettings.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

// rfind with start 0 can match only at the beginning, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool HasSpaceOrControl(const std::string& text) {
    // unsigned char matters: as negative chars, the bytes of UTF-8 text would pass for control
    // characters.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

// "" (off), or http(s):// followed by a host.
bool IsBaseAddress(const std::string& url) {
    if (url.empty()) return true;
    if (HasSpaceOrControl(url)) return false;
    for (const char* scheme : {"http://", "https://"}) {
        const size_t length = std::char_traits<char>::length(scheme);
        if (StartsWith(url, scheme) && url.size() > length && url[length] != '/') return true;
    }
    return false;
}

bool IsPath(const std::string& path) { return StartsWith(path, "/") && !HasSpaceOrControl(path); }

}  // namespace

std::string ServerSettings::Url(const std::string& path) const {
    if (baseUrl.empty()) return "";
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

void ServerSettings::Reflect(FieldVisitor& v) {
    v.Field("baseUrl", baseUrl);
    v.Field("gamePath", gamePath);
    v.Field("logPath", logPath);
    v.Field("adPath", adPath);
    v.Field("caFile", caFile);
}

bool ServerSettings::ReadFile(const std::string& path, ServerSettings& settings, bool optional) {
    std::error_code ec;
    // With ec nothing is thrown; a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(path, ec)) {
        if (!optional) Log::Error("server settings: " + path + " is missing");
        return optional;
    }
    Json json;
    std::string error;
    if (!JsonFile::Read(path, json, error) || !json.is_object()) {
        Log::Error("server settings: " + (error.empty() ? path + " is not a JSON object" : error) + "; ignored");
        return false;
    }
    // Starts from the current values, so keys the file leaves out keep them.
    ServerSettings read = settings;
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(json, ctx);
    read.Reflect(reader);
    reader.FinishRead();
    bool ok = reader.ok();
    for (const std::string& e : reader.errors()) Log::Error("server settings: " + path + ": " + e + "; ignored");

    // Undoes one key and lets the checks go on: the file's other keys still take effect, though
    // the result is false.
    auto refuse = [&](const char* key, std::string& value, const std::string& previous, const char* expected) {
        Log::Error("server settings: " + path + ": \"" + key + "\" must be " + expected + "; ignored");
        value = previous;
        ok = false;
    };
    // Only keys from this file are checked; a value inherited from the earlier one, or still empty
    // because that one is missing, is not blamed on it.
    if (reader.wasRead("baseUrl") && !IsBaseAddress(read.baseUrl))
        refuse("baseUrl", read.baseUrl, settings.baseUrl, "\"\" or an http:// or https:// address");
    // The members are references, so a refusal made through a copied list entry still reaches
    // `read`.
    struct PathKey {
        const char* key;
        std::string& value;
        const std::string& previous;
    };
    for (PathKey p : {PathKey{"gamePath", read.gamePath, settings.gamePath},
                      PathKey{"logPath", read.logPath, settings.logPath},
                      PathKey{"adPath", read.adPath, settings.adPath}})
        if (reader.wasRead(p.key) && !IsPath(p.value)) refuse(p.key, p.value, p.previous, "a path beginning with /");
    // An empty caFile skips this block and so clears an authority file named earlier.
    if (reader.wasRead("caFile") && !read.caFile.empty()) {
        std::filesystem::path ca(read.caFile);
        if (ca.is_relative()) ca = std::filesystem::absolute(path, ec).parent_path() / ca;
        read.caFile = ca.lexically_normal().string();
        // A missing CA file is only reported: the path is kept and the result stays as it was.
        if (!std::filesystem::is_regular_file(read.caFile, ec))
            Log::Error("server settings: " + path + ": the CA file " + read.caFile +
                       " does not exist; secure posts will fail");
    }
    settings = read;
    return ok;
}

ServerSettings ServerSettings::Load() {
    ServerSettings settings;
    ReadFile(Resources::root() + "/data/server.json", settings, false);
    ReadFile(DataDirectory::File("server.json"), settings, true);
    return settings;
}

}  // namespace qf
