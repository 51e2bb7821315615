/*
 * Runs SQL on one SQLite file. Execute and Query both go through Run, which gets a cached
 * statement from Prepare, binds the parameters and steps it to its end. Connections that share a
 * writer mutex take turns at writing: BeginWrite holds the turn in writing_ until Execute sees
 * that the transaction is over, and a write outside a transaction holds it for one statement. A
 * transaction must therefore be ended through Execute on the same connection.
 */
#include "server/SqliteConnection.h"
#include "server/StoreError.h"
#include <cctype>
#include <sqlite3.h>

namespace qf::server {
namespace {

// "$12" -> "?12": SQLite's numbered form of the same parameter.
std::string NumberedParameters(const std::string& sql) {
    std::string out = sql;
    // Only the sign changes, so the text keeps its length. Quotes are not looked at, so the SQL
    // must not contain a literal such as '$5'.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '$' && std::isdigit(static_cast<unsigned char>(out[i + 1]))) out[i] = '?';
    return out;
}

// Makes a cached statement ready for its next use, also when Run throws. The bindings are cleared
// because they point into the caller's parameters, which may be gone by then.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs, std::shared_ptr<std::mutex> writer)
    : writer_(std::move(writer)) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open the SQLite file " + path + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    try {
        // Reading the journal mode is also the first read of the file: a file that is not a
        // database fails here, before anything is written to it.
        const SqlRows mode = Query("PRAGMA journal_mode=WAL", {});
        if (mode.empty() || !mode[0][0] || *mode[0][0] != "wal")
            throw StoreError("the SQLite file " + path + " cannot use WAL mode");
        Execute("PRAGMA synchronous=NORMAL", {});
        Execute("PRAGMA foreign_keys=ON", {});
    } catch (...) {
        // sqlite3_close refuses while statements are not finalized, so they go first. The
        // destructor does not run after a constructor throws.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        statements_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    if (db_) sqlite3_close(db_);
}

void SqliteConnection::Fail(const std::string& what) const {
    throw StoreError(what + ": " + (db_ ? sqlite3_errmsg(db_) : "no connection"));
}

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) {
    if (!db_) throw StoreError("the SQLite connection is closed");
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    const std::string text = NumberedParameters(sql);
    if (sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK)
        Fail("SQLite cannot prepare a statement");
    statements_.emplace(sql, statement);
    return statement;
}

SqlRows SqliteConnection::Run(const std::string& sql, const std::vector<SqlValue>& params, bool collect) {
    sqlite3_stmt* statement = Prepare(sql);
    // A write outside a transaction takes its turn for this one statement.
    std::unique_lock<std::mutex> turn;
    // Inside a transaction writing_ already holds the turn, and one thread must not lock the same
    // std::mutex twice.
    if (writer_ && !writing_.owns_lock() && !sqlite3_stmt_readonly(statement)) turn = std::unique_lock(*writer_);
    // Declared after `turn`, so it is destroyed first and the statement is reset before the next
    // writer gets its turn.
    StatementReset reset{statement};
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        if (const auto* text = std::get_if<std::string>(&params[i]))
            rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else if (const auto* number = std::get_if<int64_t>(&params[i]))
            rc = sqlite3_bind_int64(statement, index, *number);
        else
            rc = sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK) Fail("SQLite cannot bind a parameter");
    }
    SqlRows rows;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("SQLite refused a statement");
        if (!collect) continue;
        SqlRow row;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
                continue;
            }
            // The text is fetched before its length: sqlite3_column_text may convert the value,
            // such as an integer to digits, and sqlite3_column_bytes then counts the converted
            // form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int64_t SqliteConnection::Execute(const std::string& sql, const std::vector<SqlValue>& params) {
    struct EndOfTransaction {
        SqliteConnection& c;
        // After COMMIT or ROLLBACK (or a failure that ended the transaction) the turn passes on.
        ~EndOfTransaction() {
            if (c.writing_.owns_lock() && (!c.db_ || sqlite3_get_autocommit(c.db_))) c.writing_.unlock();
        }
    } end{*this};
    Run(sql, params, false);
    // INSERT, UPDATE and DELETE set this count; after a statement such as COMMIT it is still the
    // earlier one.
    return sqlite3_changes64(db_);
}

SqlRows SqliteConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    return Run(sql, params, true);
}

void SqliteConnection::BeginWrite() {
    // The turn is taken before BEGIN IMMEDIATE, so connections sharing the mutex queue here and
    // not in SQLite's busy timeout. This must not be called while a transaction from BeginWrite is
    // still open.
    if (writer_) writing_ = std::unique_lock(*writer_);
    try {
        Execute("BEGIN IMMEDIATE", {});
    } catch (...) {
        // When BEGIN fails, Execute may have released the turn already, since no transaction is
        // open. Unlocking a lock that is not owned would throw, hence the test.
        if (writing_.owns_lock()) writing_.unlock();
        throw;
    }
}

}  // namespace qf::server
