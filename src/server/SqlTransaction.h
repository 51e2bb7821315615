#pragma once
// A write transaction that rolls back unless committed, however the scope is left.
#include "server/SqlConnection.h"

namespace qf::server {

class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection) { connection_.BeginWrite(); }
    ~SqlTransaction() {
        if (open_) {
            try {
                connection_.Execute("ROLLBACK");
            } catch (...) {
                // A lost connection has no transaction left to roll back.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void Commit() {
        connection_.Execute("COMMIT");
        open_ = false;
    }

private:
    SqlConnection& connection_;
    bool open_ = true;
};

}  // namespace qf::server
