#pragma once
// The player's saved values: typed strings and integers by key, each set committed at once
// (SQLite in WAL mode). One store per process, opened at start-up in the data directory.
#include <memory>
#include <optional>
#include <string>

namespace qf {

class PreferenceStore {
public:
    // Opens (or creates) the database at `path`. A file that cannot be opened or is corrupt is
    // reported with an error line; a corrupt file is renamed aside and a fresh store is made.
    static std::unique_ptr<PreferenceStore> Open(const std::string& path);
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

    // The process-wide store (PlayerPrefs-style access for game code). Never null once the game
    // process is up; tests install their own.
    static PreferenceStore& Current();
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);
};

}  // namespace qf
