#include "engine/services/SqlitePreferenceFile.h"
#include "engine/core/Log.h"
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace qf {
namespace {

// Stored in the `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// PRAGMA user_version of the layout below, so a later layout can recognise this one.
constexpr int kLayoutVersion = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

// Resets the statement however the call leaves, so the next use starts clean.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs one statement that returns at most one text row (a PRAGMA); `out` gets that text.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out->clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Closes a connection that failed to open, leaving a damaged file and its -wal exactly as found:
// no checkpoint, no WAL removal.
void CloseUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

SqlitePreferenceFile::OpenResult Failure(int code, std::string error) {
    SqlitePreferenceFile::OpenResult result;
    result.status = SqlitePreferenceFile::IsCorruption(code) ? SqlitePreferenceFile::OpenStatus::Corrupt
                                                             : SqlitePreferenceFile::OpenStatus::Failed;
    result.code = code;
    result.error = std::move(error);
    return result;
}

// The checks made before anything is written: the file is sound, and a `prefs` table in it has our
// columns. `hasTable` tells whether the table exists.
int CheckFile(sqlite3* db, bool& hasTable, std::string& error) {
    std::string text;
    int rc = QueryText(db, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) return error = sqlite3_errmsg(db), rc;
    if (text != "ok") return error = "integrity check failed: " + text.substr(0, text.find('\n')), SQLITE_CORRUPT;
    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", &text);
    if (rc != SQLITE_OK) return error = sqlite3_errmsg(db), rc;
    hasTable = text != "0";
    if (!hasTable) return SQLITE_OK;
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return error = std::string("not a preference database: ") + sqlite3_errmsg(db), SQLITE_NOTADB;
    return SQLITE_OK;
}

int ReadRows(sqlite3* db, MemoryPreferenceStore& into) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    auto text = [statement](int column) {
        const void* bytes = sqlite3_column_blob(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        return std::string(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
    };
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string key = text(0);
        const int kind = sqlite3_column_int(statement, 1);
        if (kind == kKindInt)
            into.SetInt(key, sqlite3_column_int(statement, 2));
        else if (kind == kKindText)
            into.SetString(key, text(3));
        else
            Log::Error("PreferenceStore: the saved value \"" + key + "\" is of an unknown kind " + std::to_string(kind) +
                       "; it reads as absent");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A URI naming the file as one that nothing changes while it is read, so that SQLite needs none
// of its companion files (and no folder it may write in).
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri + "?immutable=1";
}

// A -wal with content holds commits the main file does not have yet.
bool HasWalContent(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

SqlitePreferenceFile::OpenResult ReadOnlyAttempt(const std::string& name, int flags, MemoryPreferenceStore& into) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        CloseUntouched(db);
        return Failure(rc, error);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    bool hasTable = false;
    std::string error;
    rc = CheckFile(db, hasTable, error);
    if (rc == SQLITE_OK && hasTable) {
        MemoryPreferenceStore values;
        rc = ReadRows(db, values);
        if (rc == SQLITE_OK) into = std::move(values);
        else error = sqlite3_errmsg(db);
    }
    CloseUntouched(db);
    if (rc != SQLITE_OK) return Failure(rc, error);
    SqlitePreferenceFile::OpenResult result;
    result.status = SqlitePreferenceFile::OpenStatus::Ok;
    return result;
}

}  // namespace

bool SqlitePreferenceFile::IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqlitePreferenceFile::OpenResult SqlitePreferenceFile::Open(const std::string& path, int waitMilliseconds) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string error) {
        CloseUntouched(db);
        return Failure(code, std::move(error));
    };
    if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, waitMilliseconds);
    // SQLite opens a write-protected file for reading only, without an error.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    bool hasTable = false;
    std::string error;
    rc = CheckFile(db, hasTable, error);
    if (rc != SQLITE_OK) return fail(rc, error);

    std::string text;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", &text);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (text != "wal")
        Log::Warning("PreferenceStore: " + path + " cannot use WAL mode (journal mode is " + text + ")");
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    rc = QueryText(db, "PRAGMA user_version", &text);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (text == "0") {
        const std::string sql = "PRAGMA user_version=" + std::to_string(kLayoutVersion);
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    }

    std::unique_ptr<SqlitePreferenceFile> file(new SqlitePreferenceFile(db));
    rc = file->Prepare();
    if (rc != SQLITE_OK) return Failure(rc, file->lastError());
    // From here on nothing waits long for a file another process holds: the store keeps what it
    // cannot write and tries again later.
    sqlite3_busy_timeout(db, PreferenceStore::kWriteWaitMilliseconds);
    OpenResult result;
    result.file = std::move(file);
    result.status = OpenStatus::Ok;
    return result;
}

SqlitePreferenceFile::OpenResult SqlitePreferenceFile::ReadOnly(const std::string& path, MemoryPreferenceStore& into) {
    // When no -wal holds newer commits, the main file alone is the whole database: it is read as
    // it stands, and SQLite makes no -shm beside it (one made now would take the file's read-only
    // permissions and keep the store from writing once the file can be written again). A -wal
    // left by a killed game needs SQLite's own reading, with the -shm that is there with it.
    if (!HasWalContent(path)) return ReadOnlyAttempt(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, into);
    return ReadOnlyAttempt(path, SQLITE_OPEN_READONLY, into);
}

SqlitePreferenceFile::SqlitePreferenceFile(sqlite3* db) : db_(db) {}

SqlitePreferenceFile::~SqlitePreferenceFile() {
    for (sqlite3_stmt* statement : {setInt_, setText_, delete_, deleteAll_, begin_, commit_, rollback_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

int SqlitePreferenceFile::Prepare() {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&setInt_,
         "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, NULL)"
         " ON CONFLICT(key) DO UPDATE SET kind = 0, int_value = excluded.int_value, text_value = NULL"},
        {&setText_,
         "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, ?2)"
         " ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = NULL, text_value = excluded.text_value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Entry& e : entries) {
        const int rc = sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.statement, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int SqlitePreferenceFile::Step(sqlite3_stmt* statement) {
    StatementUse use{statement};
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePreferenceFile::ReadAll(MemoryPreferenceStore& into) { return ReadRows(db_, into); }

int SqlitePreferenceFile::Write(const std::string& key, const MemoryPreferenceStore::Value* value) {
    sqlite3_stmt* statement = !value                           ? delete_
                              : std::holds_alternative<int>(*value) ? setInt_
                                                                    : setText_;
    // The bindings stay until Step's reset has run.
    BindText(statement, 1, key);
    if (value) {
        if (const int* number = std::get_if<int>(value))
            sqlite3_bind_int(statement, 2, *number);
        else
            BindText(statement, 2, std::get<std::string>(*value));
    }
    return Step(statement);
}

int SqlitePreferenceFile::DeleteAll() { return Step(deleteAll_); }

int SqlitePreferenceFile::Begin() { return Step(begin_); }

int SqlitePreferenceFile::Commit() { return Step(commit_); }

void SqlitePreferenceFile::Rollback() {
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
}

std::string SqlitePreferenceFile::lastError() const { return sqlite3_errmsg(db_); }

void SqlitePreferenceFile::SetMaxPageCount(int pages) {
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace qf
