#pragma once
// The fixture of the server tests: each test runs against the store its parameter names, an
// SQLite file in the test's own directory or a new database in a PostgreSQL cluster that the
// test process starts.
//
//   class AccountTest : public ServerTest {};
//   TEST_P(AccountTest, ...) { auto server = Start(); auto reply = Post(server->port(), path, body); }
//   INSTANTIATE_TEST_SUITE_P(Stores, AccountTest, BothStores(), StoreName);
#include "server/SqlConnection.h"
#include "support/GameProcess.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qf::test {

enum class StoreKind { Sqlite, Postgres };

inline void PrintTo(StoreKind kind, std::ostream* out) { *out << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL"); }
inline auto BothStores() { return ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres); }
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info);

struct JsonReply {
    int status = 0;       // 0: no reply
    nlohmann::json body;  // discarded when the body is not JSON
    std::string text;
};

class ServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;

    // The server on a free port with the test's store; `extra` adds options.
    std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& extra = {}) const;
    // An operator command (adconf ..., report ...) on the test's store.
    GameProcess::Result Command(std::vector<std::string> args) const;
    // Rows of `sql` read straight from the test's store.
    server::SqlRows Query(const std::string& sql, const std::vector<server::SqlValue>& params = {}) const;

    static JsonReply Post(int port, const std::string& path, const std::string& body);
    static JsonReply Get(int port, const std::string& path);

    TempDir dir_;
    std::string storeUrl_;
};

}  // namespace qf::test
