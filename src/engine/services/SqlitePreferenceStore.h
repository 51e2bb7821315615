#pragma once
// The preference store on disk: one SQLite table of typed values in WAL mode.
//
// Durability: every set is its own transaction, committed before the call returns. With WAL and
// synchronous=NORMAL a commit is written to the -wal file by the time it returns (it sits in the
// operating system's cache, fsynced at checkpoints), so a killed or crashed game process loses
// nothing it was told was saved; only a power cut or an OS crash can roll back the newest sets,
// and never corrupts the file. synchronous=FULL would add an fsync to every set, which buys
// nothing against a process kill and costs milliseconds per key on phone storage.
#include "engine/services/PreferenceStore.h"
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qf {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    enum class OpenStatus {
        Ok,
        Corrupt,  // the file is not a sound preference database: it may be moved aside
        Failed,   // the file could not be used (permissions, missing directory, locked): leave it
    };
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // set when status is Ok
        OpenStatus status = OpenStatus::Failed;
        std::string error;
    };
    // Opens or creates the database. Failures are reported, not logged, so the caller decides
    // what to do with the file.
    static OpenResult TryOpen(const std::string& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::string GetRaw(const std::string& key) override;
    bool persistent() const override { return true; }

    const std::string& path() const { return path_; }

private:
    SqlitePreferenceStore(sqlite3* db, std::string path);
    bool Prepare(std::string* error);
    // Runs a prepared lookup of `key`; calls `onRow` with the statement positioned on its row.
    template <class OnRow> void Lookup(const std::string& key, OnRow onRow);
    void Write(sqlite3_stmt* statement, const std::string& key, const char* action);
    void ReportError(const char* action, const std::string& key);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setText_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace qf
