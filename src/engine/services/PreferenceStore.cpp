#include "engine/services/PreferenceStore.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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

std::unique_ptr<PreferenceStore> MemoryFallback(const std::string& path, PreferenceStore::SaveProblem problem) {
    Log::Error("PreferenceStore: no preference file could be used at " + path +
               "; saved values are kept in memory and will be lost when the game ends");
    return std::make_unique<MemoryPreferenceStore>(problem);
}

// A store for a file that cannot be opened for writing: read-only with the values of a file that
// can be read, or empty when there is none yet; it writes once it can.
std::unique_ptr<PreferenceStore> Unwritable(const std::string& path, PreferenceStore::SaveProblem problem) {
    SqlitePreferenceStore::OpenResult result = SqlitePreferenceStore::TryOpenUnwritable(path, problem);
    if (result.status != SqlitePreferenceStore::OpenStatus::Ok) {
        Log::Error("PreferenceStore: cannot read " + path + " either: " + result.error);
        return MemoryFallback(path, problem);
    }
    std::error_code ec;
    if (fs::exists(path, ec))
        Log::Error("PreferenceStore: the saved values in " + path +
                   " are loaded read-only; changes are kept in memory and saved when the file can be written");
    else
        Log::Error("PreferenceStore: " + path +
                   " cannot be made yet; values are kept in memory and saved when it can be");
    return std::move(result.store);
}

std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}

// Values that wait in memory are retried on real time, whatever the game's time scale.
void RetryUnsaved(Scene&) {
    if (const std::unique_ptr<PreferenceStore>& store = Slot()) store->Tick(Time::unscaledDeltaTime());
}

}  // namespace

QF_FRAME_SYSTEM(FramePhase::EarlyUpdate, 50, "preference store retry", RetryUnsaved);

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    using Status = SqlitePreferenceStore::OpenStatus;
    SqlitePreferenceStore::OpenResult result = SqlitePreferenceStore::TryOpen(path);
    if (result.status == Status::Ok) return std::move(result.store);
    if (result.status == Status::Failed) {
        Log::Error("PreferenceStore: cannot open " + path + " for writing: " + result.error);
        return Unwritable(path, SqlitePreferenceStore::ProblemOf(result.code));
    }

    Log::Error("PreferenceStore: " + path + " is corrupt (" + result.error + ")");
    std::string kept = MoveAside(path);
    if (kept.empty()) return MemoryFallback(path, SaveProblem::ReadOnly);
    Log::Error("PreferenceStore: the damaged file is kept as " + kept + "; starting a fresh preference store");
    result = SqlitePreferenceStore::TryOpen(path);
    if (result.status == Status::Ok) return std::move(result.store);
    Log::Error("PreferenceStore: cannot create a fresh " + path + ": " + result.error);
    return Unwritable(path, SqlitePreferenceStore::ProblemOf(result.code));
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenDefault() { return Open(DataDirectory::File("prefs.db")); }

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryPreferenceStore>(); }

PreferenceStore& PreferenceStore::Current() {
    std::unique_ptr<PreferenceStore>& slot = Slot();
    if (!slot) slot = InMemory();
    return *slot;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) { Slot() = std::move(store); }

const char* PreferenceStore::ProblemText(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None: return "saved";
        case SaveProblem::Locked: return "the file is locked by another process";
        case SaveProblem::ReadOnly: return "the file or its folder cannot be written";
        case SaveProblem::DiskFull: return "the disk is full";
        case SaveProblem::DiskError: return "the file or the disk failed";
    }
    return "the file or the disk failed";
}

std::string PreferenceStore::RawInt(int value) { return std::to_string(value); }

std::string PreferenceStore::RawString(const std::string& value) {
    // Saved text is not guaranteed to be valid UTF-8; bad bytes become U+FFFD rather than throwing.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qf
