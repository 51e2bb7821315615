#pragma once
// A connection to an SQLite file in WAL mode, so that readers never wait for the writer and
// several connections (and several server processes on one machine) share the file.
#include "server/SqlConnection.h"
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qf::server {

class SqliteConnection : public SqlConnection {
public:
    // Opens (creating) the file. Throws StoreError when it cannot be opened or is not a database.
    // A writer waits up to `busyTimeoutMs` for another writer to finish. The connections of one
    // process that share `writer` take turns to write through it: SQLite lets one writer in at a
    // time, and a mutex wakes the next one at once where SQLite's busy wait sleeps.
    SqliteConnection(const std::string& path, int busyTimeoutMs, std::shared_ptr<std::mutex> writer = nullptr);
    ~SqliteConnection() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    int64_t Execute(const std::string& sql, const std::vector<SqlValue>& params) override;
    SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void BeginWrite() override;
    bool Usable() const override { return db_ != nullptr; }

private:
    // The prepared statement for `sql` ($N placeholders become ?N), kept for reuse.
    sqlite3_stmt* Prepare(const std::string& sql);
    // Binds, steps through every row and resets the statement.
    SqlRows Run(const std::string& sql, const std::vector<SqlValue>& params, bool collect);
    [[noreturn]] void Fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::shared_ptr<std::mutex> writer_;
    std::unique_lock<std::mutex> writing_;  // held from BeginWrite to the end of the transaction
};

}  // namespace qf::server
