#include "engine/services/PreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

namespace qf {
namespace {

namespace fs = std::filesystem;

std::string TimestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the database and its -wal and -shm companions to "<path>.corrupt-<time>[-n]" (keeping
// the companions' suffixes, so the kept pair still opens together). Returns the new name of the
// main file, or "" when it could not be moved; the file is never overwritten or deleted.
std::string MoveAside(const std::string& path) {
    std::string stem = path + ".corrupt-" + TimestampNow();
    std::string target = stem;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) target = stem + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("PreferenceStore: could not move " + path + " aside: " + ec.message());
        return "";
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code companionError;
        if (fs::exists(path + companion, companionError)) fs::rename(path + companion, target + companion, companionError);
        if (companionError)
            Log::Error("PreferenceStore: could not move " + path + companion + " aside: " + companionError.message());
    }
    return target;
}

std::unique_ptr<PreferenceStore> MemoryFallback(const std::string& path) {
    Log::Error("PreferenceStore: no preference file could be used at " + path +
               "; saved values are kept in memory and will be lost when the game ends");
    return PreferenceStore::InMemory();
}

std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    using Status = SqlitePreferenceStore::OpenStatus;
    SqlitePreferenceStore::OpenResult result = SqlitePreferenceStore::TryOpen(path);
    if (result.status == Status::Ok) return std::move(result.store);
    if (result.status == Status::Failed) {
        Log::Error("PreferenceStore: cannot open " + path + ": " + result.error);
        return MemoryFallback(path);
    }

    Log::Error("PreferenceStore: " + path + " is corrupt (" + result.error + ")");
    std::string kept = MoveAside(path);
    if (kept.empty()) return MemoryFallback(path);
    Log::Error("PreferenceStore: the damaged file is kept as " + kept + "; starting a fresh preference store");
    result = SqlitePreferenceStore::TryOpen(path);
    if (result.status == Status::Ok) return std::move(result.store);
    Log::Error("PreferenceStore: cannot create a fresh " + path + ": " + result.error);
    return MemoryFallback(path);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenDefault() { return Open(DataDirectory::File("prefs.db")); }

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryPreferenceStore>(); }

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& slot = Slot();
    if (!slot) slot = InMemory();
    return *slot;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) { Slot() = std::move(store); }

std::string PreferenceStore::RawInt(int value) { return std::to_string(value); }

std::string PreferenceStore::RawString(const std::string& value) {
    // Saved text is not guaranteed to be valid UTF-8; bad bytes become U+FFFD rather than throwing.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qf
