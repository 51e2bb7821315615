// SIGTERM: the server stops taking connections, answers the requests in flight, closes the store
// and exits 0. Against both stores.
#include "support/RawConnection.h"
#include "support/ServerTest.h"
#include <csignal>

namespace qf::test {
namespace {

// The fixture adds nothing to ServerTest; it gives these tests a suite name of their own, which
// the instantiation at the end binds to both stores.
class ShutdownTest : public ServerTest {};

TEST_P(ShutdownTest, ARequestInFlightIsAnsweredAndStoredBeforeTheServerExits) {
    // Sixty seconds for both limits leaves room for the pause this test makes in the middle of the
    // request body.
    auto server = Start({"--read-timeout", "60", "--request-timeout", "60"});
    ASSERT_TRUE(server->started()) << server->Log();
    const std::string body = R"({"log":"EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,"})";
    RawConnection raw(server->port());
    // Content-Length announces the whole body but only its first 20 bytes follow, so the request
    // stays in flight until the rest is sent.
    ASSERT_TRUE(raw.Send("POST /archery/android/log HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 20)));
    // The health check counts itself and the half-sent request.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Get(server->port(), "/health").body.value("requestsInFlight", 0) < 2)
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the request never arrived";

    ASSERT_TRUE(server->Signal(SIGTERM));
    // The count is 1, not 2, because the health request has been answered by now. Waiting for this
    // line before sending the rest makes sure the body is completed after the shutdown has begun.
    ASSERT_TRUE(server->WaitForLog("finishing 1 requests in flight")) << server->Log();
    ASSERT_TRUE(raw.Send(body.substr(20)));
    const RawConnection::Reply reply = raw.ReadReply();
    EXPECT_EQ(reply.status, 200) << reply.headers << reply.body;
    EXPECT_EQ(reply.body, R"({"stored":true})");

    EXPECT_EQ(server->Wait(), 0) << server->Log();
    const std::string log = server->Log();
    EXPECT_NE(log.find("stopped; closing the store"), std::string::npos) << log;
    EXPECT_NE(log.find("store closed"), std::string::npos) << log;
    // Nothing listens on the port any more.
    EXPECT_FALSE(RawConnection(server->port()).connected());
    // The server has exited, so the row is read from the store itself and must have been written
    // before the exit.
    EXPECT_EQ(Query("SELECT event, uid FROM events"), (server::SqlRows{{"EndGame", "u1"}}));
}

TEST_P(ShutdownTest, AnIdleServerStopsOnSigtermAndOnSigint) {
    // Each round starts a new server on the same store, so the SIGINT round also opens what the
    // SIGTERM round closed.
    for (const int signal : {SIGTERM, SIGINT}) {
        auto server = Start();
        ASSERT_TRUE(server->started()) << server->Log();
        EXPECT_EQ(Get(server->port(), "/health").status, 200);
        ASSERT_TRUE(server->Signal(signal));
        EXPECT_EQ(server->Wait(), 0) << server->Log();
        EXPECT_NE(server->Log().find("store closed"), std::string::npos) << server->Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ShutdownTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
