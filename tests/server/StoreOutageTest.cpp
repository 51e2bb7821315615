// A PostgreSQL store that goes away: requests and the health check get 503 with a log line, and
// the server serves again once the database is back, on fresh connections.
#include "support/PostgresCluster.h"
#include "support/ServerTest.h"

namespace qf::test {
namespace {

class StoreOutageTest : public ServerTest {};

TEST_P(StoreOutageTest, RequestsGet503WhileTheDatabaseIsDownAndSucceedOnceItIsBack) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    ASSERT_EQ(Post(server->port(), "/archery/android/game", R"({"act":1})").status, 200);

    PostgresCluster& cluster = PostgresCluster::Shared();
    ASSERT_TRUE(cluster.Stop()) << cluster.error();
    const JsonReply down = Post(server->port(), "/archery/android/game", R"({"act":1})");
    EXPECT_EQ(down.status, 503) << down.text;
    EXPECT_EQ(down.body.value("error", ""), "store_unavailable") << down.text;
    const JsonReply health = Get(server->port(), "/health");
    EXPECT_EQ(health.status, 503) << health.text;
    EXPECT_TRUE(server->WaitForLog("error store: "));
    EXPECT_TRUE(server->WaitForLog("503 from 127.0.0.1"));

    ASSERT_TRUE(cluster.Start()) << cluster.error();
    // Each broken connection is dropped when its request fails; a later request opens a new one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    JsonReply back;
    do {
        back = Post(server->port(), "/archery/android/game", R"({"act":1})");
    } while (back.status != 200 && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(back.status, 200) << back.text;
    EXPECT_EQ(Get(server->port(), "/health").status, 200);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM users")[0][0], "2");
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreOutageTest, ::testing::Values(StoreKind::Postgres), StoreName);

}  // namespace
}  // namespace qf::test
