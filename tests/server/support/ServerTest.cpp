/*
 * Gives each test a store, starts servers on it and reaches them both over HTTP and behind their
 * back through SQL. SetUp must run first, because Start, Command and the PostgreSQL branch of
 * Query use the storeUrl_ it fills in. Post and Get send one request through a new client and turn
 * the outcome into a JsonReply.
 */
#include "support/ServerTest.h"
#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"
#include "support/PostgresCluster.h"
#include <httplib.h>

namespace qf::test {

// GoogleTest appends this to the test names, where only letters, digits and underscores are
// allowed.
std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

void ServerTest::SetUp() {
    if (GetParam() == StoreKind::Sqlite) {
        // Query opens the same file by its path rather than through this URL, so the name must
        // match there.
        storeUrl_ = "sqlite:" + (dir_ / "server.db");
        return;
    }
    PostgresCluster& cluster = PostgresCluster::Shared();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // store.
    ASSERT_TRUE(cluster.ok()) << cluster.error();
    storeUrl_ = cluster.NewDatabase();
    ASSERT_FALSE(storeUrl_.empty()) << cluster.error();
}

std::unique_ptr<ServerProcess> ServerTest::Start(const std::vector<std::string>& extra) const {
    std::vector<std::string> args{"--store", storeUrl_};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ServerProcess>(args);
}

GameProcess::Result ServerTest::Command(std::vector<std::string> args) const {
    // The store goes to the end because the command word, such as adconf, has to come first.
    args.insert(args.end(), {"--store", storeUrl_});
    return ServerProcess::Run(args);
}

server::SqlRows ServerTest::Query(const std::string& sql, const std::vector<server::SqlValue>& params) const {
    // The connection lives for this call only, so successive queries each open the store afresh.
    std::unique_ptr<server::SqlConnection> connection;
    if (GetParam() == StoreKind::Sqlite) connection = std::make_unique<server::SqliteConnection>(dir_ / "server.db", 5000);
    else connection = std::make_unique<server::PostgresConnection>(storeUrl_);
    return connection->Query(sql, params);
}

namespace {

JsonReply From(const httplib::Result& result) {
    JsonReply reply;
    // Without any HTTP response the status stays 0, which sets a broken connection apart from an
    // error status.
    if (!result) return reply;
    reply.status = result->status;
    reply.text = result->body;
    // The false turns exceptions off: text that is not JSON gives a discarded value, and the raw
    // text stays available for messages.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

httplib::Client Client(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(60));
    client.set_read_timeout(std::chrono::seconds(60));
    return client;
}

}  // namespace

JsonReply ServerTest::Post(int port, const std::string& path, const std::string& body) {
    return From(Client(port).Post(path.c_str(), body, "application/json"));
}

JsonReply ServerTest::Get(int port, const std::string& path) { return From(Client(port).Get(path.c_str())); }

}  // namespace qf::test
