// The shared background post on its own: completions on the main thread with their own replies,
// what counts as no reply, and what the log shows of a request.
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/services/ServerPost.h"
#include "support/LoopbackServer.h"
#include "support/WaitFor.h"
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace qf {
namespace {

using test::WaitFor;

const ServerClientMessages kMessages{"TestClient", "TestClient url ::: ", "TestClient download Timeout!!!",
                                     "TestClient download failed!NetWorkException: "};
std::atomic<bool> timeOut = false;

class ServerPostTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.routes().Post("/pair", [this](const httplib::Request& request, httplib::Response& response) {
            // Answers only once both requests are here, each with its own body.
            ++arrivals;
            WaitFor([&] { return arrivals.load() >= 2; });
            response.set_content(request.body, "application/json");
        });
        server.routes().Post("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content(R"({"act":1,"uid":"x"})", "application/json");
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { WaitFor([] { return MainThreadQueue::Main().Drain(), ServerPost::InFlight() == 0; }); }

    ServerTask PostAndWait(const std::string& url) {
        std::optional<ServerTask> got;
        ServerPost::Post(kMessages, timeOut, {url, "{}", "", ""}, [&](const ServerTask& task) { got = task; });
        EXPECT_TRUE(WaitFor([&] {
            MainThreadQueue::Main().Drain();
            return got.has_value();
        }));
        return got.value_or(ServerTask{});
    }

    std::atomic<int> arrivals = 0;
    test::LoopbackServer server;
};

TEST_F(ServerPostTest, TwoPostsInFlightCompleteOnTheMainThreadWithTheirOwnReplies) {
    std::optional<ServerTask> first, second;
    std::thread::id completedOn;
    ServerPost::Post(kMessages, timeOut, {server.Url("/pair"), R"({"n":1})", "", ""}, [&](const ServerTask& t) {
        first = t;
        completedOn = std::this_thread::get_id();
    });
    ServerPost::Post(kMessages, timeOut, {server.Url("/pair"), R"({"n":2})", "", ""},
                     [&](const ServerTask& t) { second = t; });
    EXPECT_EQ(ServerPost::InFlight(), 2);
    ASSERT_TRUE(WaitFor([&] {
        MainThreadQueue::Main().Drain();
        return first && second;
    }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(first->status, ServerTaskStatus::Successful);
    EXPECT_EQ(first->dataStream, R"({"n":1})");
    EXPECT_EQ(second->dataStream, R"({"n":2})");
    EXPECT_EQ(ServerPost::InFlight(), 0);
}

TEST_F(ServerPostTest, OnlyA200IsAReply) {
    for (int status : {201, 204, 301, 400, 404, 500, 503}) {
        LogCapture log;
        const ServerTask task = PostAndWait(server.Url("/status/" + std::to_string(status)));
        EXPECT_TRUE(task.IsCompleted()) << status;
        EXPECT_FALSE(task.dataStream) << status;
        EXPECT_TRUE(log.Contains("TestClient download failed!NetWorkException: ProtocolError (HTTP " +
                                 std::to_string(status) + ")"))
            << status;
    }
    EXPECT_EQ(PostAndWait(server.Url("/status/200")).dataStream, R"({"act":1,"uid":"x"})");
    EXPECT_FALSE(timeOut);
}

TEST_F(ServerPostTest, TheUrlIsLoggedWithoutCredentials) {
    LogCapture log;
    PostAndWait("http://player:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/status/200");
    const std::string port = std::to_string(server.port());
    EXPECT_TRUE(log.Contains("TestClient url ::: http://***@127.0.0.1:" + port + "/status/200"));
    for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
}

TEST_F(ServerPostTest, ARequestThatCannotBeMadeFaultsTheTask) {
    LogCapture log;
    const ServerTask task = PostAndWait("gopher://127.0.0.1/x");
    EXPECT_EQ(task.status, ServerTaskStatus::Faulted);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.dataStream);
    EXPECT_TRUE(log.Contains("TestClient download failed!NetWorkException: InvalidRequest", LogLevel::Error));
}

}  // namespace
}  // namespace qf
