// JSON posts against servers on the loopback interface.
#include "support/LoopbackServer.h"
#include "SelfSignedCertificate.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TaskRunner.h"
#include "engine/services/HttpClient.h"
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qf {
namespace {

using test::WaitFor;

// What the server saw of the last request.
struct Seen {
    // Handlers fill these fields on a server thread while the test reads them on its own, so both
    // sides hold the mutex.
    std::mutex mutex;
    std::string method, path, body, contentType, contentLength, host;
};

// Holds /slow requests until released, so that a test decides when they end.
class Gate {
public:
    // The predicate covers a gate opened before the wait as well as spurious wake-ups. The limit
    // of 60 seconds keeps a gate that is never opened from hanging the run.
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        // The gate never closes again, so every later Wait returns at once.
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// The handlers keep references to these arguments and run on server threads, so the arguments must
// outlive the running server, and the counters are atomic.
void AddRoutes(httplib::Server& server, Seen& seen, Gate& gate, std::atomic<int>& arrivals,
               std::atomic<int>& slowArrivals) {
    server.Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(seen.mutex);
            seen.method = request.method;
            seen.path = request.path;
            seen.body = request.body;
            seen.contentType = request.get_header_value("Content-Type");
            seen.contentLength = request.get_header_value("Content-Length");
        }
        // The request body is pasted in unparsed, so {"n":1} comes back as {"received":{"n":1}}.
        // That lets a test compare the reply byte for byte with what it sent.
        response.set_content(R"({"received":)" + request.body + "}", "application/json");
    });
    server.Post("/status/500", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("down for maintenance", "text/plain");
    });
    server.Post("/slow", [&](const httplib::Request&, httplib::Response& response) {
        // Counted before waiting, so a test can tell that the request has arrived while its reply
        // is still held back.
        ++slowArrivals;
        gate.Wait();
        response.set_content("{}", "application/json");
    });
    // Answers only once two requests are here together, each with its own body.
    server.Post("/pair", [&](const httplib::Request& request, httplib::Response& response) {
        ++arrivals;
        // The first request waits here until the second raises the count to 2. A client that sent
        // its posts one after the other would leave the first one waiting out the ten seconds.
        WaitFor([&] { return arrivals.load() >= 2; }, std::chrono::seconds(10));
        response.set_content(request.body, "application/json");
    });
    server.Post("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(64 * 1024, 'b'), "application/json");
    });
}

class HttpClientTest : public ::testing::Test {
protected:
    // Routes are in place before the server starts, so no request can meet a half-filled table.
    void SetUp() override {
        AddRoutes(server.routes(), seen, gate, arrivals, slowArrivals);
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // After the timeout and cancel tests a /slow handler may still be waiting. Opening the
        // gate first lets it finish, instead of holding its server thread for up to a minute while
        // the server is stopped.
        gate.Open();
        runner.Shutdown();
        server.Stop();
    }

    // Posts and drains the queue until the completion has run; the reply it got.
    HttpReply PostAndWait(const std::string& url, const std::string& body, HttpPostOptions options = {}) {
        // The completion writes to this local by reference, but it runs only inside Drain on this
        // same thread, so no lock is needed. If the wait gives up, the caller gets a default reply
        // along with the failed expectation.
        std::optional<HttpReply> got;
        http.PostJson(url, body, [&](const HttpReply& reply) { got = reply; }, options);
        EXPECT_TRUE(WaitFor([&] {
            queue.Drain();
            return got.has_value();
        }));
        return got.value_or(HttpReply{});
    }

    Seen seen;
    Gate gate;
    std::atomic<int> arrivals = 0;
    std::atomic<int> slowArrivals = 0;
    test::LoopbackServer server;
    // The runner refers to the queue and the client to the runner. Members are destroyed in
    // reverse, so this order keeps each one alive for as long as its user.
    MainThreadQueue queue;
    TaskRunner runner{2, queue};
    HttpClient http{runner};
};

TEST_F(HttpClientTest, PostsJsonAndHandsTheReplyToTheMainThread) {
    LogCapture log;
    // The word "secret" sits in the body here and in the query string below, so the log check at
    // the end catches a leak of either.
    const std::string body = R"({"uid":"玩家-7","token":"secret-token-123"})";
    std::optional<HttpReply> got;
    std::thread::id completionThread;
    http.PostJson(server.Url("/echo?key=secret-query"), body, [&](const HttpReply& reply) {
        completionThread = std::this_thread::get_id();
        got = reply;
    });
    // Waiting on the pending count, without draining, shows that the reply is queued before any
    // completion has run.
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }));
    EXPECT_FALSE(got);  // the reply is in, but only a drain hands it over
    queue.Drain();
    ASSERT_TRUE(got);
    // Drain was called on this thread, so the completion must have run here and not on the worker
    // that did the transfer.
    EXPECT_EQ(completionThread, std::this_thread::get_id());
    EXPECT_TRUE(got->received());
    EXPECT_EQ(got->error, HttpError::None);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, R"({"received":)" + body + "}");

    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/echo");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.contentType, "application/json; charset=utf-8");
    // The length is in bytes, not characters: the two Chinese characters in the uid count as six.
    EXPECT_EQ(seen.contentLength, std::to_string(body.size()));
    for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyWithItsCodeAndBody) {
    HttpReply reply = PostAndWait(server.Url("/status/500"), "{}");
    // Any status from the server counts as received; the caller has to look at the code itself to
    // see that 500 is a failure.
    EXPECT_TRUE(reply.received());
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "down for maintenance");
}

TEST_F(HttpClientTest, ARefusedConnectionIsAnErrorNotAReply) {
    // A bound socket that never listens: its port refuses connections and no one else can take it.
    int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, so the system picks a free one, and getsockname then
    // reads back which.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);

    HttpReply reply = PostAndWait("http://127.0.0.1:" + std::to_string(port) + "/echo", "{}");
    // Closed only after the post, because the open socket is what keeps another process from
    // taking the port.
    close(socketFd);
    EXPECT_FALSE(reply.received());
    EXPECT_EQ(reply.error, HttpError::ConnectFailure);
    EXPECT_STREQ(HttpErrorName(reply.error), "ConnectFailure");
    EXPECT_FALSE(reply.errorText.empty());
    // With no response there is no HTTP status, so 0 tells this case apart from any real code.
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(HttpClientTest, AServerThatDoesNotAnswerInTimeIsATimeout) {
    HttpPostOptions options;
    // 300 ms is far below the gate's 60 seconds, so the client's limit must run out before the
    // server answers.
    options.timeoutMs = 300;
    HttpReply reply = PostAndWait(server.Url("/slow"), "{}", options);
    EXPECT_TRUE(reply.timedOut());
    EXPECT_FALSE(reply.received());
    EXPECT_EQ(reply.status, 0);
}

TEST_F(HttpClientTest, TwoPostsInFlightTogetherEachGetTheirOwnReply) {
    std::optional<HttpReply> first, second;
    http.PostJson(server.Url("/pair"), R"({"n":1})", [&](const HttpReply& r) { first = r; });
    http.PostJson(server.Url("/pair"), R"({"n":2})", [&](const HttpReply& r) { second = r; });
    // The two replies may come in either order, so the loop drains until both completions have
    // run.
    ASSERT_TRUE(WaitFor([&] {
        queue.Drain();
        return first && second;
    }));
    // Each post carries its own number, so replies handed to the wrong completion would show up as
    // swapped bodies.
    EXPECT_EQ(first->body, R"({"n":1})");
    EXPECT_EQ(second->body, R"({"n":2})");
    EXPECT_EQ(arrivals.load(), 2);
}

TEST_F(HttpClientTest, AReplyLargerThanTheLimitIsRefused) {
    HttpPostOptions options;
    // The route sends 64 * 1024 = 65536 bytes, well over 1000. The part that did arrive is
    // discarded, not handed over cut short.
    options.maxReplyBytes = 1000;
    HttpReply reply = PostAndWait(server.Url("/big"), "{}", options);
    EXPECT_EQ(reply.error, HttpError::MessageLengthLimitExceeded);
    EXPECT_TRUE(reply.body.empty());
    // The same route under default options returns all 65536 bytes, so the refusal above came from
    // the limit and not from the server.
    EXPECT_EQ(PostAndWait(server.Url("/big"), "{}").body.size(), 64u * 1024u);
}

TEST_F(HttpClientTest, ProxiedPostsGoToTheProxy) {
    HttpPostOptions options;
    options.proxyHost = "127.0.0.1";
    // The loopback server stands in for the proxy; a proxy receives the full target URL.
    test::LoopbackServer proxy;
    std::string requestedPath, requestedHost;
    // The pattern matches any path, since a proxied request line carries the whole URL in place of
    // "/events".
    proxy.routes().Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        requestedPath = request.path;
        requestedHost = request.get_header_value("Host");
        response.set_content("via proxy", "text/plain");
    });
    ASSERT_TRUE(proxy.Start());
    options.proxyPort = proxy.port();
    // The .invalid domain is reserved and never resolves, so a reply can only have come by way of
    // the proxy.
    HttpReply reply = PostAndWait("http://quiverfall.invalid/events", "{}", options);
    // The handler fills the two strings on a server thread, so the proxy is stopped before they
    // are read.
    proxy.Stop();
    EXPECT_TRUE(reply.received());
    EXPECT_EQ(reply.body, "via proxy");
    EXPECT_EQ(requestedHost, "quiverfall.invalid");
    EXPECT_NE(requestedPath.find("quiverfall.invalid/events"), std::string::npos) << requestedPath;
}

TEST_F(HttpClientTest, RequestsThatCannotBeMadeAreReportedAsInvalid) {
    struct Case {
        const char* name;
        std::string url;
        int proxyPort;
    };
    // A proxy port of 0 means the row uses no proxy. The last row has a good URL, so only its port
    // can be at fault: 70000 is above 65535, the highest port there is.
    const Case cases[] = {
        {"another scheme", "ftp://127.0.0.1/file", 0},
        {"a file URL", "file:///etc/passwd", 0},
        {"a malformed URL", "http://[::1", 0},
        {"a proxy port out of range", server.Url("/echo"), 70000},
    };
    for (const Case& c : cases) {
        HttpPostOptions options;
        if (c.proxyPort) {
            options.proxyHost = "127.0.0.1";
            options.proxyPort = c.proxyPort;
        }
        // Even a request that never reaches the network must call its completion, or this wait
        // would run out and fail.
        HttpReply reply = PostAndWait(c.url, "{}", options);
        EXPECT_EQ(reply.error, HttpError::InvalidRequest) << c.name << ": " << reply.errorText;
        EXPECT_FALSE(reply.received()) << c.name;
    }
}

TEST_F(HttpClientTest, ACancelledTransferEndsEarly) {
    HttpPostOptions options;
    // The minute-long limit rules out a timeout as the reason the transfer ends early.
    options.timeoutMs = 60000;
    std::atomic<bool> cancel = false;
    HttpReply reply;
    // PostJsonNow does the transfer on the calling thread, without the runner or the queue, so the
    // test gives it a thread of its own. The reply is read only after the join, so it needs no
    // lock.
    std::thread worker([&] { reply = HttpClient::PostJsonNow(server.Url("/slow"), "{}", options, &cancel); });
    // Once the request has reached the server, the flag must interrupt a transfer in progress, not
    // merely keep one from starting.
    ASSERT_TRUE(WaitFor([&] { return slowArrivals.load() == 1; }));
    cancel = true;
    worker.join();  // the gate would hold it for a minute, and then it would be a reply
    EXPECT_EQ(reply.error, HttpError::RequestCanceled);
}

// An HTTPS server with a certificate no authority signed.
class HttpsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::WriteSelfSignedCertificate(certificate, key));
        // The SSL server loads the certificate and key when it is constructed, so both files must
        // be written first. That is why the server is an optional, filled in here.
        server.emplace(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()));
        server->routes().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "application/json");
        });
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The runner stops before the server goes away, so no post is still running against a
        // server that is being destroyed.
        runner.Shutdown();
        server.reset();
    }
    HttpReply PostAndWait(const std::string& url, HttpPostOptions options) {
        std::optional<HttpReply> got;
        http.PostJson(url, R"({"secure":true})", [&](const HttpReply& reply) { got = reply; }, options);
        EXPECT_TRUE(WaitFor([&] {
            queue.Drain();
            return got.has_value();
        }));
        return got.value_or(HttpReply{});
    }

    test::TempDir dir;
    // Both paths are built from dir, so dir has to be declared above them.
    std::string certificate = dir / "server.pem";
    std::string key = dir / "server.key";
    std::optional<test::LoopbackServer> server;
    MainThreadQueue queue;
    TaskRunner runner{1, queue};
    HttpClient http{runner};
};

TEST_F(HttpsClientTest, AnUntrustedCertificateIsRefused) {
    // With default options no extra authority is given, so a certificate that signs itself has
    // nothing to vouch for it, and no part of a reply may be handed over.
    HttpReply reply = PostAndWait(server->Url("/echo", "https"), {});
    EXPECT_EQ(reply.error, HttpError::TrustFailure) << reply.errorText;
    EXPECT_FALSE(reply.received());
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(HttpsClientTest, TheSameServerIsAcceptedOnceItsCertificateIsTrusted) {
    HttpPostOptions options;
    // A self-signed certificate is its own issuer, so naming it as the CA bundle completes the
    // chain.
    options.caBundlePath = certificate;
    HttpReply reply = PostAndWait(server->Url("/echo", "https"), options);
    EXPECT_TRUE(reply.received()) << reply.errorText;
    EXPECT_EQ(reply.body, R"({"secure":true})");
}

TEST_F(HttpsClientTest, TheHostNameIsVerifiedToo) {
    HttpPostOptions options;
    // With the certificate trusted, a missing issuer cannot explain the failure, so the error must
    // come from the host name check.
    options.caBundlePath = certificate;
    // Trusted certificate, but issued for 127.0.0.1, not for "localhost".
    HttpReply reply = PostAndWait("https://localhost:" + std::to_string(server->port()) + "/echo", options);
    EXPECT_EQ(reply.error, HttpError::TrustFailure) << reply.errorText;
    EXPECT_FALSE(reply.received());
}

}  // namespace
}  // namespace qf
