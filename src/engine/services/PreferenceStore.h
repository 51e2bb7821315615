#pragma once
// The player's saved values: typed strings and integers by key, each set committed at once
// (SQLite in WAL mode). One store per process, opened at start-up in the data directory.
//
//   PreferenceStore::SetCurrent(PreferenceStore::OpenDefault());   // once, at start-up
//   auto& prefs = PreferenceStore::Current();
//   prefs.SetInt("PlayerMoney", 2000);
//   int coins = prefs.GetInt("PlayerMoney", 0);
//
// A key holds either an int or a string. Reading it as the other kind gives the default, as if
// the key were absent; setting it as the other kind replaces it. Main thread only.
//
// Saving can fail (the file is locked by another process, read-only, on a full disk, or its folder
// cannot be written). The store then keeps the newest values in memory, reads give them back, and
// it tries again: every kRetrySeconds of real time (Tick, run once per frame), and on a later set
// when the last attempt is kSetRetrySeconds old. saveStatus() says whether everything set has
// reached the disk; no attempt waits longer than kWriteWaitMilliseconds for a locked file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qf {

class PreferenceStore {
public:
    // Opens (or creates) the database at `path`. A file that cannot be opened or is corrupt is
    // reported with an error line; a corrupt file is renamed aside and a fresh store is made.
    // Never null: when no file can be used at all, the result keeps its values in memory.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
    // Open() on "prefs.db" in the user data directory.
    static std::unique_ptr<PreferenceStore> OpenDefault();
    // A store that lives in memory only (tests, and the fallback when no file can be opened).
    static std::unique_ptr<PreferenceStore> InMemory();
    virtual ~PreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // The stored value as JSON text for the driver: a number, a quoted string, or "null".
    virtual std::string GetRaw(const std::string& key) = 0;
    // False for a store whose values end with the process.
    virtual bool persistent() const = 0;

    // Why the newest values are not on disk.
    enum class SaveProblem {
        None,       // everything set is saved
        Locked,     // another process holds the file
        ReadOnly,   // the file or its folder cannot be written
        DiskFull,
        DiskError,  // any other failure of the file or the disk
    };
    struct SaveStatus {
        SaveProblem problem = SaveProblem::None;
        size_t unsaved = 0;       // keys whose newest value (or deletion) waits in memory
        bool retrying = false;    // the store tries again; false when the values end with the process
        uint64_t failures = 0;    // times saving began to fail in this run
        uint64_t recoveries = 0;  // times everything waiting was saved after a failure
    };
    // Seconds of real time between attempts while values wait, and since the last attempt before
    // a set tries again itself.
    static constexpr float kRetrySeconds = 2.0f;
    static constexpr float kSetRetrySeconds = 0.25f;
    // The longest a set waits for a file another process holds, in milliseconds.
    static constexpr int kWriteWaitMilliseconds = 2;

    virtual SaveStatus saveStatus() const { return {}; }
    // Tries at once to save everything that waits; true when nothing waits any more.
    virtual bool SaveNow() { return true; }
    // Advances the retry clock by `seconds` of real time and tries again when it is time.
    virtual void Tick(float /*seconds*/) {}
    // A few words for the log and the driver: "the file is locked by another process", ...
    static const char* ProblemText(SaveProblem problem);

    // The process-wide store (PlayerPrefs-style access for game code). Never null once the game
    // process is up; tests install their own. Before anything is installed (or after
    // SetCurrent(nullptr)) it is an empty in-memory store. A reference taken from Current() dies
    // with that store when another one is installed.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

protected:
    // GetRaw's JSON forms, shared by the implementations.
    static std::string RawInt(int value);
    static std::string RawString(const std::string& value);
};

}  // namespace qf
