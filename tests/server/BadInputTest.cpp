// Bad requests get a clear HTTP error with a JSON body and a log line, and the server goes on
// serving: malformed JSON, wrong types, oversized bodies, slow senders, unknown paths, garbage.
// Against both stores.
#include "support/RawConnection.h"
#include "support/ServerTest.h"

namespace qf::test {
namespace {

constexpr const char* kGame = "/archery/android/game";
constexpr const char* kLog = "/archery/android/log";
constexpr const char* kAdConf = "/minigame/spindleT";

// One bad request and the error code it must draw. The status is not held here because every case
// in the table expects 400.
struct BadBody {
    const char* path;
    std::string body;
    const char* error;  // the reply's "error" code
};

// The fixture is parameterised by store, so each TEST_P below runs again for each one. Every test
// starts its own server, with the limits that it needs.
class BadInputTest : public ServerTest {
protected:
    // The server still answers, and stored nothing from the bad requests.
    void ExpectStillServing(ServerProcess& server) {
        const JsonReply health = Get(server.port(), "/health");
        EXPECT_EQ(health.status, 200) << health.text;
        // Holds only in tests that store no event. The size limit test ends with one accepted
        // line, so it makes its own count instead of calling this helper.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM events")[0][0], "0");
    }

    // Builds only the head, up to and including the blank line. The length is whatever the caller
    // passes, so a test can promise a whole body and then send part of it, or send it byte by
    // byte.
    static std::string PostHead(const char* path, size_t length) {
        return std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
               "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    }
};

TEST_P(BadInputTest, MalformedBodiesAndWrongTypesGet400WithTheReason) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // The body carries the six characters of the JSON escape, not a raw NUL byte. It is therefore
    // valid JSON, and the uid decodes to a, NUL, b, so the refusal must be bad_value and not
    // malformed_json.
    const std::string nul = std::string(R"({"act":2,"uid":"a)") + "\\u0000" + R"(b"})";
    const std::vector<BadBody> cases{
        {kGame, "", "malformed_json"},
        {kGame, "{\"act\":", "malformed_json"},
        {kGame, "act=1", "malformed_json"},
        {kGame, "{\"act\":1}\xff", "malformed_json"},
        {kGame, "{\"uid\":\"\xc3\x28\"}", "malformed_json"},
        {kGame, "[1]", "not_an_object"},
        {kGame, "\"act\"", "not_an_object"},
        {kGame, "{}", "missing_field"},
        {kGame, R"({"act":"1"})", "wrong_type"},
        {kGame, R"({"act":1.5})", "wrong_type"},
        {kGame, R"({"act":null})", "wrong_type"},
        {kGame, R"({"act":18446744073709551615})", "bad_value"},
        {kGame, R"({"act":3})", "unknown_act"},
        {kGame, R"({"act":0})", "unknown_act"},
        {kGame, R"({"act":2})", "missing_field"},
        {kGame, R"({"act":2,"uid":7})", "wrong_type"},
        {kGame, R"({"act":2,"uid":""})", "bad_value"},
        {kGame, R"({"act":2,"uid":")" + std::string(65, 'a') + "\"}", "bad_value"},
        {kGame, nul, "bad_value"},
        {kLog, "{", "malformed_json"},
        {kLog, R"({"line":"Start"})", "missing_field"},
        {kLog, R"({"log":["Start"]})", "wrong_type"},
        {kLog, R"({"log":""})", "bad_value"},
        {kLog, R"({"log":"Start,1.0.0,1,1,0,0,,0,1,0,0,,,,,,,,"})", "wrong_field_count"},
        {kLog, R"({"log":"Start,1.0.0,1,1,0,0,\u0000,0,1,0,0,,,,,,,,,"})", "bad_value"},
        {kAdConf, "null", "not_an_object"},
        {kAdConf, R"({"ver":"1.0.0"})", "missing_field"},
        {kAdConf, R"({"version":100})", "wrong_type"},
        {kAdConf, R"({"version":")" + std::string(65, '1') + "\"}", "bad_value"},
    };
    // One server takes all the cases in turn, so each request also shows that the one before it
    // did not stop the server.
    for (const BadBody& c : cases) {
        const JsonReply reply = Post(server->port(), c.path, c.body);
        EXPECT_EQ(reply.status, 400) << c.path << " " << c.body;
        // value() falls back to an empty string, so a reply without an "error" key fails the
        // comparison. It returns a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(reply.body.value("error", ""), c.error) << c.path << " " << c.body << " -> " << reply.text;
        EXPECT_TRUE(reply.body.value("message", "").size() > 5) << reply.text;
    }
    // These three lines pin the parts of a log entry: the level, method, path, status and sender,
    // then the error code and its message.
    EXPECT_TRUE(server->WaitForLog("warning POST /archery/android/game 400 from 127.0.0.1"));
    EXPECT_TRUE(server->WaitForLog(": wrong_type: \"act\" must be a whole number"));
    EXPECT_TRUE(server->WaitForLog(": malformed_json: the request body is not JSON"));
    // Act 1 registers a user. A server that read {"act":1} and ignored the stray \xff after it
    // would leave a row here.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM users")[0][0], "0");
    ExpectStillServing(*server);
}

TEST_P(BadInputTest, BodiesOverTheSizeLimitGet413) {
    auto server = Start({"--max-body", "1024"});
    ASSERT_TRUE(server->started()) << server->Log();
    // The wrapper adds 10 bytes, so the body is 2010 bytes against the limit of 1024.
    const std::string big = R"({"log":")" + std::string(2000, 'x') + "\"}";
    const JsonReply declared = Post(server->port(), kLog, big);
    EXPECT_EQ(declared.status, 413);
    EXPECT_EQ(declared.body.value("error", ""), "body_too_large") << declared.text;

    // Without a length up front (chunked), the limit holds as the body arrives; the rest of the
    // body is read and dropped, and the connection serves the next request.
    RawConnection raw(server->port());
    ASSERT_TRUE(raw.connected());
    std::string chunked = std::string("POST ") + kLog + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are in hexadecimal: 200 is 512 bytes. No single chunk passes the limit, but the
    // four together make 2048 bytes, so the server has to add them up.
    for (int i = 0; i < 4; ++i) chunked += "200\r\n" + std::string(512, 'y') + "\r\n";
    // The chunk of size zero ends the body. Without it the request would be unfinished and the
    // server could go on waiting for more.
    chunked += "0\r\n\r\n";
    ASSERT_TRUE(raw.Send(chunked));
    const RawConnection::Reply reply = raw.ReadReply();
    EXPECT_EQ(reply.status, 413) << reply.headers;
    EXPECT_NE(reply.body.find("body_too_large"), std::string::npos) << reply.body;
    EXPECT_TRUE(server->WaitForLog("413 from 127.0.0.1"));
    EXPECT_TRUE(server->WaitForLog("body_too_large: the request body is over the limit of 1024 bytes"));

    // Just under the limit is fine.
    const std::string line = "Start,1.0.0,1,1,0,0,,0,1,0,0," + std::string(900, 'z') + ",,,,,,,,";
    // The line is 937 bytes and the JSON around it 10, so 947 in all. The long text is one field
    // among 20, so neither the size nor the field count is a reason to refuse it.
    const JsonReply fits = Post(server->port(), kLog, nlohmann::json{{"log", line}}.dump());
    EXPECT_EQ(fits.status, 200) << fits.text;
    // Only the line that fitted was stored; the two refused bodies left nothing.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM events")[0][0], "1");
}

TEST_P(BadInputTest, ASenderThatStopsMidBodyGets408AfterTheReadTimeout) {
    auto server = Start({"--read-timeout", "0.5"});
    ASSERT_TRUE(server->started()) << server->Log();
    const std::string body = R"({"log":"Start,1.0.0,1,1,0,0,,0,1,0,0,,,,,,,,,"})";
    RawConnection raw(server->port());
    // Promises 47 bytes and sends 10, then keeps the socket open. The server sees no end of the
    // stream, so only the read timeout can end its wait.
    ASSERT_TRUE(raw.Send(PostHead(kLog, body.size()) + body.substr(0, 10)));
    const RawConnection::Reply reply = raw.ReadReply();
    EXPECT_EQ(reply.status, 408) << reply.headers;
    EXPECT_NE(reply.body.find("the request body stopped after 10 of " + std::to_string(body.size()) + " bytes"),
              std::string::npos)
        << reply.body;
    // The connection cannot be reused: if the missing 37 bytes came later, they would be taken for
    // the start of another request.
    EXPECT_NE(reply.headers.find("Connection: close"), std::string::npos) << reply.headers;
    EXPECT_TRUE(server->WaitForLog("408 from 127.0.0.1"));
    ExpectStillServing(*server);
}

TEST_P(BadInputTest, ASenderThatTricklesTheBodyGets408AtTheRequestDeadline) {
    // Each byte comes well within the read timeout, but the whole body takes longer than the
    // request timeout allows.
    auto server = Start({"--read-timeout", "30", "--request-timeout", "0.3"});
    ASSERT_TRUE(server->started()) << server->Log();
    const std::string body = R"({"log":"Start,1.0.0,1,1,0,0,,0,1,0,0,,,,,,,,,"})";
    RawConnection raw(server->port());
    // Only the head goes out here; the loop sends the body.
    ASSERT_TRUE(raw.Send(PostHead(kLog, body.size())));
    RawConnection::Reply reply;
    // At 50 ms a byte the 47 bytes would take over 2 s, so the limit of 0.3 s passes after about
    // six of them. The read timeout of 30 s cannot be what ends the request.
    for (const char c : body) {
        // A failed send is no test failure: the server may already have answered and closed its
        // end.
        if (!raw.Send(std::string(1, c))) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Stop as soon as the refusal is logged. Bytes sent to a closed socket can draw a TCP
        // reset, which may discard the reply before ReadReply gets it.
        if (server->Log().find("408 from") != std::string::npos) break;
    }
    reply = raw.ReadReply();
    EXPECT_EQ(reply.status, 408) << reply.headers;
    // The code and the quoted limit tell this 408 from the one for a body that stops.
    EXPECT_NE(reply.body.find("request_timeout"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("within 0.3 s"), std::string::npos) << reply.body;
    ExpectStillServing(*server);
}

TEST_P(BadInputTest, ASenderThatStopsInItsHeadersIsCutOff) {
    auto server = Start({"--read-timeout", "0.5"});
    ASSERT_TRUE(server->started()) << server->Log();
    // Opened first and left silent while the other connection is tested, so both kinds of stalled
    // client are held by the same server.
    RawConnection quiet(server->port());
    RawConnection halfway(server->port());
    // Breaks off inside a header name, with no blank line, so there is never a complete request.
    // The answer expected is 400, not the 408 that a stalled body gets.
    ASSERT_TRUE(halfway.Send(std::string("POST ") + kLog + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le"));
    const RawConnection::Reply reply = halfway.ReadReply();
    EXPECT_EQ(reply.status, 400) << reply.headers;
    EXPECT_NE(reply.body.find("bad_request"), std::string::npos) << reply.body;
    // One that sends nothing at all is closed once the keep-alive wait ends.
    EXPECT_TRUE(quiet.WaitForClose());
    ExpectStillServing(*server);
}

TEST_P(BadInputTest, UnknownPathsWrongMethodsAndGarbageGetJsonErrors) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    const JsonReply missing = Post(server->port(), "/archery/android/other", "{}");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body.value("error", ""), "not_found");
    EXPECT_EQ(missing.body.value("message", ""), "no such path: /archery/android/other");
    EXPECT_EQ(Get(server->port(), "/").status, 404);

    // The paths exist but do not answer GET, so they must give 405 and not the 404 of an unknown
    // path. The /health check after the loop is the reverse case.
    for (const char* path : {kGame, kLog, kAdConf}) {
        const JsonReply wrong = Get(server->port(), path);
        EXPECT_EQ(wrong.status, 405) << path;
        EXPECT_EQ(wrong.body.value("error", ""), "method_not_allowed") << wrong.text;
    }
    EXPECT_EQ(Post(server->port(), "/health", "{}").status, 405);

    RawConnection garbage(server->port());
    // The space after \x01 ends the hex escape, which would otherwise take in any hex digits that
    // followed.
    ASSERT_TRUE(garbage.Send("\x16\x03\x01 not http at all\r\n\r\n"));
    const RawConnection::Reply reply = garbage.ReadReply();
    EXPECT_EQ(reply.status, 400);
    EXPECT_NE(reply.body.find("bad_request"), std::string::npos) << reply.body;

    // A path that tries to forge a log line is logged on one line.
    RawConnection forged(server->port());
    // %0a decodes to a line feed and %20 to a space. Written as it is, the path would start a new
    // log line with "error forged"; the log check below expects a question mark in place of the
    // line feed.
    ASSERT_TRUE(forged.Send("GET /x%0aerror%20forged HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(forged.ReadReply().status, 404);
    EXPECT_TRUE(server->WaitForLog("GET /x?error forged 404"));
    EXPECT_TRUE(server->WaitForLog("warning POST /archery/android/other 404 from 127.0.0.1"));
    // Nothing in the garbage can be used as a method or a path, so the log entry has a fixed text
    // in their place.
    EXPECT_TRUE(server->WaitForLog("(unreadable request) 400: bad_request"));
    ExpectStillServing(*server);
}

// TEST_P bodies do not run until they are instantiated. A new TEST_P in this fixture is picked up
// here without further change.
INSTANTIATE_TEST_SUITE_P(Stores, BadInputTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
