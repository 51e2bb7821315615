/*
 * Reads and locks a profile file through SQLite directly, on a connection separate from the
 * game's. Lock opens an exclusive transaction that Unlock, or the destructor, rolls back; locked_
 * remembers whether there is one to end.
 */
#include "support/ProfileConnection.h"
#include <sqlite3.h>

namespace qf::test {
namespace {

// The first column of the one row `sql` finds for `key`, or nothing.
bool ReadRow(sqlite3* db, const char* sql, const std::string& key, sqlite3_stmt** statement) {
    // The caller finalizes the statement whether or not a row was found, and must read the columns
    // before that.
    sqlite3_prepare_v2(db, sql, -1, statement, nullptr);
    sqlite3_bind_text(*statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(*statement) == SQLITE_ROW;
}

}  // namespace

ProfileConnection::ProfileConnection(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
}

ProfileConnection::~ProfileConnection() {
    Unlock();
    sqlite3_close(db_);
}

bool ProfileConnection::Lock() {
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    return locked_;
}

void ProfileConnection::Unlock() {
    if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    locked_ = false;
}

int ProfileConnection::StoredInt(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    // A row that holds only text has a NULL int_value, which SQLite reads as 0, so -1 still means
    // that no row exists.
    if (ReadRow(db_, "SELECT int_value FROM prefs WHERE key = ?1", key, &statement))
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

std::string ProfileConnection::Stored(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    // An integer 9 comes back as "9". The text belongs to the statement, so it is copied before
    // the finalize.
    if (ReadRow(db_, "SELECT coalesce(int_value, text_value) FROM prefs WHERE key = ?1", key, &statement))
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

}  // namespace qf::test
