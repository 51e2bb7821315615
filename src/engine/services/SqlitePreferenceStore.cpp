/*
 * Applies each change to memory first and then to the file, and keeps a retry queue for what the
 * file refuses. Setters update values_ and pass the key to Save, which writes it directly only
 * while a file is open, nothing waits and problem_ is None. Otherwise the key joins unsaved_, and
 * SaveNow later replays the queue in one transaction, prompted by Tick, by a setter or by the
 * destructor. Failed and Recovered move problem_ between trouble and health, and sinceAttempt_
 * spaces the attempts.
 */
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/core/Log.h"
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace qf {
namespace {

// Opening at start-up may wait a little for another process: no frame is running yet.
constexpr int kOpenWaitMilliseconds = 2000;

// The error_code overload does not throw, so a lookup that fails counts as an absent file.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(const std::string& path) {
    OpenResult result;
    SqlitePreferenceFile::OpenResult opened = SqlitePreferenceFile::Open(path, kOpenWaitMilliseconds);
    result.status = opened.status;
    result.code = opened.code;
    result.error = opened.error;
    if (opened.status != OpenStatus::Ok) return result;
    MemoryPreferenceStore values;
    if (const int rc = opened.file->ReadAll(values); rc != SQLITE_OK) {
        result.status = SqlitePreferenceFile::IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
        result.code = rc;
        // The text is copied here because the connection closes when `opened` goes out of scope.
        result.error = opened.file->lastError();
        return result;
    }
    // The constructor is private, so std::make_unique could not call it.
    result.store.reset(new SqlitePreferenceStore(path, std::move(opened.file), std::move(values)));
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpenUnwritable(const std::string& path, SaveProblem problem) {
    OpenResult result;
    MemoryPreferenceStore values;
    const bool exists = FileExists(path);
    if (exists) {
        SqlitePreferenceFile::OpenResult read = SqlitePreferenceFile::ReadOnly(path, values);
        result.status = read.status;
        result.code = read.code;
        result.error = read.error;
        if (read.status != OpenStatus::Ok) return result;
    }
    result.store.reset(new SqlitePreferenceStore(path, nullptr, std::move(values)));
    // Remembered so that Connect can tell whether a file came or went before the first successful
    // open.
    result.store->fileExpected_ = exists;
    // None is replaced because Tick and SaveNow treat a store with no problem and an empty queue
    // as healthy, and would never try to connect.
    result.store->problem_ = problem == SaveProblem::None ? SaveProblem::ReadOnly : problem;
    // Failed counts only the change from None to a problem, so a store born with one counts it
    // here.
    result.store->failures_ = 1;
    result.status = OpenStatus::Ok;
    return result;
}

PreferenceStore::SaveProblem SqlitePreferenceStore::ProblemOf(int code) {
    // Extended SQLite codes keep the primary code in their low byte: 1032
    // (SQLITE_READONLY_DBMOVED) masks to 8, SQLITE_READONLY, and so becomes ReadOnly.
    switch (code & 0xff) {
        case SQLITE_OK: return SaveProblem::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SaveProblem::Locked;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN: return SaveProblem::ReadOnly;
        case SQLITE_FULL: return SaveProblem::DiskFull;
        default: return SaveProblem::DiskError;
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, std::unique_ptr<SqlitePreferenceFile> file,
                                             MemoryPreferenceStore values)
    : path_(std::move(path)), file_(std::move(file)), values_(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Queued changes get one last attempt, whatever the retry interval; only if that fails are the
    // lost keys listed.
    if (!Waiting() || SaveNow()) return;
    std::string keys;
    for (const std::string& key : unsaved_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    if (clearUnsaved_) keys += keys.empty() ? "the deletion of every key" : " and the deletion of every key";
    Log::Error("PreferenceStore: these changes could not be saved in " + path_ + " and are lost: " + keys);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) { return values_.GetInt(key, defaultValue); }

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return values_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) { return values_.HasKey(key); }

std::string SqlitePreferenceStore::GetRaw(const std::string& key) { return values_.GetRaw(key); }

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    values_.SetInt(key, value);
    Save(key);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_.SetString(key, value);
    Save(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    values_.DeleteKey(key);
    Save(key);
}

void SqlitePreferenceStore::DeleteAll() {
    values_.DeleteAll();
    // Changes queued before this point no longer matter. From here on unsaved_ holds only keys
    // changed after the deletion, which the replay order in SaveNow depends on.
    unsaved_.clear();
    if (file_ && !Waiting() && problem_ == SaveProblem::None) {
        const int rc = file_->DeleteAll();
        if (rc == SQLITE_OK) return;
        clearUnsaved_ = true;
        Failed(rc, file_->lastError(), "");
        return;
    }
    clearUnsaved_ = true;
    // The deletion is already marked, so this attempt includes it.
    if (sinceAttempt_ >= kSetRetrySeconds) SaveNow();
}

void SqlitePreferenceStore::Save(const std::string& key) {
    // While anything waits, even a working file gets no direct write: a pending DeleteAll replayed
    // later would erase the newer row.
    if (!file_ || Waiting() || problem_ != SaveProblem::None) {
        // Only the name is queued. Setting one key five times leaves one entry, and the replay
        // writes the value current at that time.
        unsaved_.insert(key);
        if (sinceAttempt_ >= kSetRetrySeconds) SaveNow();
        return;
    }
    // After DeleteKey there is no value to find, and Write turns a null value into a deletion.
    const int rc = file_->Write(key, values_.Find(key));
    if (rc == SQLITE_OK) return;
    unsaved_.insert(key);
    Failed(rc, file_->lastError(), key);
}

bool SqlitePreferenceStore::Connect() {
    if (file_) return true;
    // A file that came or went while the store could not write would be mixed with values that
    // were not read from it.
    if (FileExists(path_) != fileExpected_) {
        // SQLITE_CANTOPEN makes ProblemOf report ReadOnly. The check repeats at each attempt, so
        // the store connects once the path is back in its expected state.
        Failed(SQLITE_CANTOPEN, fileExpected_ ? "the file it was read from is gone" : "a file has appeared there", "");
        return false;
    }
    SqlitePreferenceFile::OpenResult opened = SqlitePreferenceFile::Open(path_, kWriteWaitMilliseconds);
    if (opened.status != OpenStatus::Ok) {
        Failed(opened.code, opened.error, "");
        return false;
    }
    file_ = std::move(opened.file);
    fileExpected_ = true;
    return true;
}

// Returns true when nothing is left to save. After an unwritable start with no changes made,
// connecting is enough to recover, and no transaction is run.
bool SqlitePreferenceStore::SaveNow() {
    sinceAttempt_ = 0;
    if (!Waiting() && problem_ == SaveProblem::None) return true;
    if (!Connect()) return false;
    if (Waiting()) {
        int rc = file_->Begin();
        // The deletion must come before the keys: after DeleteAll and then SetInt("a", 1), the
        // table is emptied and "a" is written; the other way round "a" would be lost.
        if (rc == SQLITE_OK && clearUnsaved_) rc = file_->DeleteAll();
        for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it)
            rc = file_->Write(*it, values_.Find(*it));
        if (rc == SQLITE_OK) rc = file_->Commit();
        if (rc != SQLITE_OK) {
            // Read before Rollback, which runs a statement of its own and could replace the
            // connection's last error.
            const std::string error = file_->lastError();
            // unsaved_ and clearUnsaved_ stay as they were, so the next attempt replays the whole
            // batch.
            file_->Rollback();
            Failed(rc, error, "");
            return false;
        }
    }
    Recovered();
    return true;
}

void SqlitePreferenceStore::Tick(float seconds) {
    // Time is counted only while there is something to retry.
    if (!Waiting() && problem_ == SaveProblem::None) return;
    sinceAttempt_ += seconds;
    if (sinceAttempt_ >= kRetrySeconds) SaveNow();
}

void SqlitePreferenceStore::Failed(int code, const std::string& error, const std::string& key) {
    // A failed direct write counts as an attempt too, so the next setter queues its key instead of
    // trying the file again at once.
    sinceAttempt_ = 0;
    // A failure must never leave problem_ at None, or the retries would stop, so a code that maps
    // to None is recorded as DiskError.
    const SaveProblem problem = ProblemOf(code) == SaveProblem::None ? SaveProblem::DiskError : ProblemOf(code);
    const bool began = problem_ == SaveProblem::None;
    if (began) ++failures_;
    // Repeats are silent: three attempts failing with the same problem and text add one to
    // failures_ and log one line, while a changed reason is logged again.
    if (began || problem != problem_ || error != lastError_) {
        const std::string what = key.empty() ? std::string("write") : "save \"" + key + "\" in";
        Log::Error("PreferenceStore: could not " + what + " " + path_ + ": " + error + " (" + ProblemText(problem) +
                   "); unsaved values are kept in memory and saved as soon as the file takes them");
    }
    problem_ = problem;
    lastError_ = error;
}

void SqlitePreferenceStore::Recovered() {
    // Taken before the set is cleared. A pending DeleteAll is not included, so if it was the sole
    // change the message is the "can be written again" one.
    const size_t count = unsaved_.size();
    unsaved_.clear();
    clearUnsaved_ = false;
    if (problem_ == SaveProblem::None) return;
    problem_ = SaveProblem::None;
    lastError_.clear();
    ++recoveries_;
    if (count == 0) Log::Info("PreferenceStore: " + path_ + " can be written again");
    else
        Log::Info("PreferenceStore: saving works again; " + std::to_string(count) + (count == 1 ? " change" : " changes") +
                  " kept in memory are now in " + path_);
}

PreferenceStore::SaveStatus SqlitePreferenceStore::saveStatus() const {
    SaveStatus status;
    status.problem = problem_;
    // A pending DeleteAll counts as one change: two keys and a deletion give 3.
    status.unsaved = unsaved_.size() + (clearUnsaved_ ? 1 : 0);
    status.retrying = true;
    status.failures = failures_;
    status.recoveries = recoveries_;
    return status;
}

void SqlitePreferenceStore::SetMaxPageCount(int pages) {
    if (file_) file_->SetMaxPageCount(pages);
}

}  // namespace qf
