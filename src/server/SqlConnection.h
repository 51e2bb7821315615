#pragma once
// One connection to the database, used by one thread at a time (ConnectionPool hands them out).
// The statements are written once for both databases: parameters are $1, $2, ... in the order
// they first appear, and every value goes in as a parameter, never into the SQL text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qf::server {

// A parameter: NULL, text or a 64-bit integer.
using SqlValue = std::variant<std::monostate, std::string, int64_t>;
// Result rows; a column is nullopt for NULL, else its text form.
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

class SqlConnection {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlConnection() = default;
    virtual Dialect dialect() const = 0;
    // Runs one statement and returns how many rows it inserted, changed or deleted. Every call
    // throws StoreError when the database refuses.
    virtual int64_t Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    virtual SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Starts a transaction that will write (SQLite takes its write lock at once, so two writers
    // never deadlock on an upgrade).
    virtual void BeginWrite() = 0;
    // False once the connection is lost; the pool then drops it and opens a new one.
    virtual bool Usable() const = 0;
};

}  // namespace qf::server
