#pragma once
// A connection to PostgreSQL through libpq. The connection string is the store URL as the
// operator gave it (postgresql://USER@HOST:PORT/DB?...); a password comes from the URL, from
// PGPASSWORD or from ~/.pgpass, as libpq reads them. Statements are prepared once per connection.
#include "server/SqlConnection.h"
#include <map>
#include <string>

typedef struct pg_conn PGconn;

namespace qf::server {

class PostgresConnection : public SqlConnection {
public:
    // Connects. Throws StoreError with libpq's reason when it cannot.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;

    Dialect dialect() const override { return Dialect::Postgres; }
    int64_t Execute(const std::string& sql, const std::vector<SqlValue>& params) override;
    SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params) override;
    void BeginWrite() override;
    bool Usable() const override;

private:
    SqlRows Run(const std::string& sql, const std::vector<SqlValue>& params, int64_t* changed);

    PGconn* conn_ = nullptr;
    std::map<std::string, std::string> statements_;  // SQL -> prepared statement name
};

}  // namespace qf::server
