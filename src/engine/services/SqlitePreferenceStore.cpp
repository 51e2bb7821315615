#include "engine/services/SqlitePreferenceStore.h"
#include "engine/core/Log.h"
#include <sqlite3.h>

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

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets the statement however the call leaves, so the next use starts clean.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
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

}  // namespace

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(const std::string& path) {
    OpenResult result;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string error) {
        result.status = IsCorruption(code) ? OpenStatus::Corrupt : OpenStatus::Failed;
        result.error = std::move(error);
        if (db) {
            // Leave a damaged file and its -wal exactly as found: no checkpoint, no WAL removal.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
        }
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // Nothing is written before the file is known to be sound and ours, so that a damaged or
    // foreign file is moved aside exactly as it was found.
    std::string text;
    rc = QueryText(db, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (text != "ok") return fail(SQLITE_CORRUPT, "integrity check failed: " + text.substr(0, text.find('\n')));
    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", &text);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    if (text != "0") {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return fail(SQLITE_NOTADB, std::string("not a preference database: ") + sqlite3_errmsg(db));
    }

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
        std::string sql = "PRAGMA user_version=" + std::to_string(kLayoutVersion);
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
    }

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    std::string error;
    if (!store->Prepare(&error)) {
        result.status = OpenStatus::Failed;
        result.error = error;
        return result;
    }
    result.store = std::move(store);
    result.status = OpenStatus::Ok;
    return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    for (sqlite3_stmt* statement : {select_, setInt_, setText_, delete_, deleteAll_}) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool SqlitePreferenceStore::Prepare(std::string* error) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&select_, "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1"},
        {&setInt_,
         "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, NULL)"
         " ON CONFLICT(key) DO UPDATE SET kind = 0, int_value = excluded.int_value, text_value = NULL"},
        {&setText_,
         "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, ?2)"
         " ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = NULL, text_value = excluded.text_value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const Entry& e : entries) {
        if (sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.statement, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqlitePreferenceStore::ReportError(const char* action, const std::string& key) {
    Log::Error(std::string("PreferenceStore: could not ") + action + " \"" + key + "\" in " + path_ + ": " +
               sqlite3_errmsg(db_));
}

template <class OnRow>
void SqlitePreferenceStore::Lookup(const std::string& key, OnRow onRow) {
    StatementUse use{select_};
    BindKey(select_, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW)
        onRow(select_);
    else if (rc != SQLITE_DONE)
        ReportError("read", key);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
    int value = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) == kKindInt) value = sqlite3_column_int(row, 1);
    });
    return value;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::string value = defaultValue;
    Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) != kKindText) return;
        const void* text = sqlite3_column_blob(row, 2);
        int size = sqlite3_column_bytes(row, 2);
        value.assign(text ? static_cast<const char*>(text) : "", static_cast<size_t>(size));
    });
    return value;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
    bool found = false;
    Lookup(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

std::string SqlitePreferenceStore::GetRaw(const std::string& key) {
    std::string raw = "null";
    Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_int(row, 0) == kKindInt) {
            raw = RawInt(sqlite3_column_int(row, 1));
        } else {
            const void* text = sqlite3_column_blob(row, 2);
            int size = sqlite3_column_bytes(row, 2);
            raw = RawString(std::string(text ? static_cast<const char*>(text) : "", static_cast<size_t>(size)));
        }
    });
    return raw;
}

void SqlitePreferenceStore::Write(sqlite3_stmt* statement, const std::string& key, const char* action) {
    // Autocommit: the step is the whole transaction, committed when it returns.
    if (sqlite3_step(statement) != SQLITE_DONE) ReportError(action, key);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    StatementUse use{setInt_};
    BindKey(setInt_, key);
    sqlite3_bind_int(setInt_, 2, value);
    Write(setInt_, key, "save");
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    StatementUse use{setText_};
    BindKey(setText_, key);
    sqlite3_bind_text(setText_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    Write(setText_, key, "save");
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    StatementUse use{delete_};
    BindKey(delete_, key);
    Write(delete_, key, "delete");
}

void SqlitePreferenceStore::DeleteAll() {
    StatementUse use{deleteAll_};
    if (sqlite3_step(deleteAll_) != SQLITE_DONE)
        Log::Error("PreferenceStore: could not delete all keys in " + path_ + ": " + sqlite3_errmsg(db_));
}

}  // namespace qf
