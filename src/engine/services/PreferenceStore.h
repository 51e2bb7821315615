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
#include <memory>
#include <optional>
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
