#pragma once
// The preference store on disk: one SQLite table of typed values in WAL mode (SqlitePreferenceFile),
// with every value also held in memory, read from the file once when it opens.
//
// Reads come from memory, so they never wait for the disk and always give the newest value. Each
// set is written through at once, committed before the call returns. A set the file does not take
// (locked by another process, read-only, full disk) is kept in memory and marked unsaved; from
// then on one transaction tries to write them all every PreferenceStore::kRetrySeconds of real
// time (Tick), and a set that comes kSetRetrySeconds or more after the last attempt tries at once;
// other sets only join the unsaved ones. No attempt waits more than kWriteWaitMilliseconds for a
// lock, and a frame makes at most one attempt. The store's own file is its only writer
// while it runs: what another process writes to it meanwhile is not read.
//
// Without a writable file at start-up the store still comes up: read-only from a file it can read
// (its values loaded, nothing written into it until it can be opened for writing), or empty when
// there is no file yet (made as soon as it can be).
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SqlitePreferenceFile.h"
#include <memory>
#include <set>
#include <string>

namespace qf {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    using OpenStatus = SqlitePreferenceFile::OpenStatus;
    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // set when status is Ok
        OpenStatus status = OpenStatus::Failed;
        int code = 0;
        std::string error;
    };
    // Opens or creates the database for writing and reads its values. Failures are reported, not
    // logged, so the caller decides what to do with the file.
    static OpenResult TryOpen(const std::string& path);
    // A store for a file that cannot be written now: with the values of an existing file that can
    // be read (status Ok), or empty when there is no file at `path`; `problem` says why it cannot
    // be written. It writes once the file can be opened for writing. Corrupt or Failed, with the
    // store unset, when a file is there but cannot be read.
    static OpenResult TryOpenUnwritable(const std::string& path, SaveProblem problem);
    // The problem a SQLite result code stands for.
    static SaveProblem ProblemOf(int code);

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
    SaveStatus saveStatus() const override;
    bool SaveNow() override;
    void Tick(float seconds) override;

    const std::string& path() const { return path_; }
    // The file's size limit in pages, as SqlitePreferenceFile::SetMaxPageCount (tests).
    void SetMaxPageCount(int pages);

private:
    SqlitePreferenceStore(std::string path, std::unique_ptr<SqlitePreferenceFile> file, MemoryPreferenceStore values);
    // Writes `key`'s value (or its absence) through, or marks it unsaved.
    void Save(const std::string& key);
    bool Waiting() const { return clearUnsaved_ || !unsaved_.empty(); }
    // Opens the file for writing when the store has none; false when it cannot yet.
    bool Connect();
    void Failed(int code, const std::string& error, const std::string& key);
    void Recovered();

    std::string path_;
    std::unique_ptr<SqlitePreferenceFile> file_;  // null while the file cannot be opened for writing
    MemoryPreferenceStore values_;                // every value, as reads see it
    std::set<std::string> unsaved_;               // keys whose value in memory is not in the file
    bool clearUnsaved_ = false;                   // a DeleteAll that has not reached the file
    bool fileExpected_ = true;                    // the values came from a file at `path`
    SaveProblem problem_ = SaveProblem::None;
    std::string lastError_;                       // the failure last logged
    float sinceAttempt_ = 0;
    uint64_t failures_ = 0;
    uint64_t recoveries_ = 0;
};

}  // namespace qf
