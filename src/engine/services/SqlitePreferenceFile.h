#pragma once
// One SQLite connection to a preference database: opening and checking the file, reading every
// value, and writing values, each write a transaction of its own or several inside Begin/Commit.
// It only talks to the file; SqlitePreferenceStore decides what to write and when.
//
// Durability: a write is committed when it returns SQLITE_OK. With WAL and synchronous=NORMAL the
// commit is in the -wal file by then (in the operating system's cache, fsynced at checkpoints), so
// a killed or crashed game process loses nothing it was told was saved; only a power cut or an OS
// crash can roll back the newest commits, and never corrupts the file. synchronous=FULL would add
// an fsync to every write, which buys nothing against a process kill and costs milliseconds per
// key on phone storage.
#include "engine/services/MemoryPreferenceStore.h"
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qf {

class SqlitePreferenceFile {
public:
    enum class OpenStatus {
        Ok,
        Corrupt,  // the file is not a sound preference database: it may be moved aside
        Failed,   // the file could not be used (permissions, missing directory, locked): leave it
    };
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceFile> file;  // set when status is Ok
        OpenStatus status = OpenStatus::Failed;
        int code = 0;  // the SQLite result code of a failure
        std::string error;
    };
    // Opens or creates the database for reading and writing, waiting at most `waitMilliseconds`
    // for a file another process holds. A file that can be read but not written fails with a
    // read-only code. Nothing is written before the file is known to be sound and ours.
    static OpenResult Open(const std::string& path, int waitMilliseconds);
    // Reads every value of an existing database into `into` without writing anything, not even
    // the files SQLite keeps beside it, so that it also works in a folder that cannot be written.
    static OpenResult ReadOnly(const std::string& path, MemoryPreferenceStore& into);
    static bool IsCorruption(int code);

    ~SqlitePreferenceFile();
    SqlitePreferenceFile(const SqlitePreferenceFile&) = delete;
    SqlitePreferenceFile& operator=(const SqlitePreferenceFile&) = delete;

    // The calls below return SQLite result codes: SQLITE_OK (0) on success.
    int ReadAll(MemoryPreferenceStore& into);
    // Stores `value` under `key`; a null value deletes the key.
    int Write(const std::string& key, const MemoryPreferenceStore::Value* value);
    int DeleteAll();
    // One transaction around several writes; Begin takes the write lock at once.
    int Begin();
    int Commit();
    void Rollback();
    // SQLite's text for the last failure.
    std::string lastError() const;
    // The largest size the file may grow to, in pages (the database's own limit; tests fill the
    // file up with it as a full disk would).
    void SetMaxPageCount(int pages);

private:
    explicit SqlitePreferenceFile(sqlite3* db);
    int Prepare();
    int Step(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setText_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace qf
