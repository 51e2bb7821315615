// The server clients against servers that misbehave: no user ID, no sync token, garbage replies,
// no answer at all, a refused connection, a malformed proxy address. The game keeps running, logs
// what went wrong and saves nothing it was not given properly.
#include "OnlineWorld.h"
#include "ScriptedServer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "game/services/ServerPost.h"
#include "support/WaitFor.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace qf::test {
namespace {

// The three paths belong to the account, the event lines and the ad configuration, so each client
// can be given its own bad reply.
constexpr const char* kGame = "/archery/android/game";
constexpr const char* kLog = "/archery/android/log";
constexpr const char* kAd = "/minigame/spindleT";

// A body without a "log" entry yields a marker that matches no expected line; a body that is not
// JSON throws and fails the test.
std::string LineOf(const std::string& body) { return nlohmann::json::parse(body).value("log", "<no log>"); }

// Members are destroyed in reverse order, so the server outlives the world whose clients talk to
// it.
class HostileServerTest : public ::testing::Test {
protected:
    // A fatal assertion cannot stand in a constructor; failing here also keeps the test body from
    // running without a server. The address is set before any test launches the game.
    void SetUp() override {
        ASSERT_TRUE(server.started());
        world.PointAt(server.BaseUrl());
    }
    // One line for each body received, so its size also counts the event posts that reached the
    // server.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const std::string& body : server.Received(kLog)) lines.push_back(LineOf(body));
        return lines;
    }

    ScriptedServer server;
    OnlineWorld world;
};

TEST_F(HostileServerTest, WithoutAUserIdOnlyStartIsSentAndOtherEventsAskForOne) {
    server.Set(kGame, {200, R"({"act":0})"});
    world.Launch();
    ASSERT_TRUE(world.WaitForPosts());
    // The request for a new account carries no uid, only act 1.
    EXPECT_EQ(server.Received(kGame), std::vector<std::string>{R"({"act":1})"});
    // Start is the one event that goes out without a user ID; the field where the ID belongs is
    // empty.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Start,1.0.0,1,1,0,0,,0,1,0,2000,,,,,,,,,"});
    EXPECT_FALSE(GameServer::GetAlready);
    EXPECT_EQ(world.game().gameModel->act, 0);

    // Each needs a user ID: the first asks for one, the others find that registration under way.
    world.stat().BuyEquip(3);
    world.stat().EndGame(1, 35, 12);
    world.stat().GameLogin();
    ASSERT_TRUE(world.WaitForPosts());
    // One request from the launch plus one for all three events together. The events themselves
    // are not sent, so the line count below stays at 1.
    EXPECT_EQ(server.Received(kGame).size(), 2u);
    EXPECT_EQ(server.Received(kGame).back(), R"({"act":1})");
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(world.save().uid, "");
}

TEST_F(HostileServerTest, NoHeartbeatIsSentWithoutASyncToken) {
    // A user ID but an empty token, then no usable reply at all.
    server.Set(kGame, {200, R"({"act":1,"uid":"u-7","sync":""})"});
    world.Launch();
    ASSERT_TRUE(world.WaitForPosts());
    // An empty token does not spoil the reply: the user ID is still taken and saved.
    EXPECT_EQ(world.save().uid, "u-7");
    world.Play(25);
    ASSERT_TRUE(world.WaitForPosts());
    // A heartbeat would show up here as a further line beginning with "Sync,".
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Start,1.0.0,1,1,0,0,,0,1,0,2000,,,,,,,,,",
                                                   "Reg,1.0.0,1,1,0,0,u-7,0,1,0,2000,,,,,,,,,"}));

    server.Set(kGame, {503, R"({"error":"store_unavailable"})"});
    world.Restart();
    world.Play(25);
    ASSERT_TRUE(world.WaitForPosts());
    // After the restart the error status leaves no account reply at all, so there is no token to
    // send either.
    EXPECT_FALSE(world.game().gameModel);
    // rfind with position 0 matches only at the very start of the line. The list covers both
    // launches.
    for (const std::string& line : LogLines()) EXPECT_NE(line.rfind("Sync,", 0), 0u) << line;
}

TEST_F(HostileServerTest, UnusableAccountRepliesChangeNothing) {
    // A player with an account, logged in with a token.
    server.Set(kGame, {200, R"({"act":1,"uid":"u-old","sync":"good"})"});
    world.Launch();
    ASSERT_TRUE(world.WaitForPosts());
    ASSERT_EQ(world.save().uid, "u-old");
    // An empty error text picks the other branch below, where a failure message is expected
    // instead of an error line.
    struct Case {
        int status;
        std::string body;
        const char* error;  // empty: no error line expected (a failure message instead)
    };
    const Case cases[] = {
        {200, "<html>oops</html>", "malformed JSON"},
        {200, "", "malformed JSON"},
        {200, R"([{"act":1,"uid":"evil"}])", "not a JSON object"},
        {200, R"({"act":"1","uid":"evil"})", "/act: expected an integer"},
        {200, R"({"act":1,"uid":7})", "/uid: expected a string"},
        {200, R"({"act":1,"uid":"ev,il"})", "the uid holds a comma"},
        {200, R"({"act":1,"uid":"ev\nil"})", "the uid holds a line break"},
        {200, R"({"act":1,"uid":"ev\u0007il"})", "the uid holds a control character"},
        {200, R"({"act":1,"uid":")" + std::string(65, 'e') + R"("})", "the uid holds 65 bytes"},
        {200, R"({"act":1,"uid":""})", "act 1 without a uid"},
        {200, R"({"act":1})", "act 1 without a uid"},
        {200, R"({"act":2,"uid":"u-old","sync":"ba,d"})", "the sync token holds a comma"},
        {500, R"({"act":1,"uid":"evil","sync":"s"})", ""},
    };
    for (const Case& c : cases) {
        server.Set(kGame, {c.status, c.body});
        const size_t linesBefore = LogLines().size();
        // A new capture for each case, so that an error logged for an earlier reply cannot satisfy
        // this one.
        LogCapture log;
        world.game().Login();
        ASSERT_TRUE(world.WaitForPosts());
        if (*c.error) {
            EXPECT_TRUE(log.Contains("GameServer: unusable reply (", LogLevel::Error)) << c.body;
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.body;
        } else {
            EXPECT_TRUE(log.Contains("GameServer download failed!NetWorkException: ProtocolError (HTTP 500)"))
                << c.body;
        }
        // The ID is checked both in memory and in the stored preferences, since a refused reply
        // must reach neither.
        EXPECT_EQ(world.save().uid, "u-old") << c.body;
        EXPECT_EQ(PreferenceStore::Current().GetString("uid", ""), "u-old") << c.body;
        ASSERT_TRUE(world.game().gameModel);
        // The last good reply stays whole. In the row with the token "ba,d" the uid is the right
        // one, yet nothing of that reply is taken over.
        EXPECT_EQ(world.game().gameModel->sync, "good") << c.body;
        EXPECT_TRUE(GameServer::GetAlready) << c.body;
        EXPECT_EQ(LogLines().size(), linesBefore) << c.body;
    }
    // Replies of other kinds: nothing to do, and a kind the game does not know.
    server.Set(kGame, {200, R"({"act":0})"});
    world.game().Login();
    ASSERT_TRUE(world.WaitForPosts());
    // A well-formed reply with act 0 is not refused: it replaces the stored one and takes back the
    // sign that an account is there.
    EXPECT_FALSE(GameServer::GetAlready);
    EXPECT_EQ(world.game().gameModel->act, 0);
    const size_t linesBefore = LogLines().size();
    server.Set(kGame, {200, R"({"act":5,"sync":"new"})"});
    world.game().Login();
    ASSERT_TRUE(world.WaitForPosts());
    // An unknown kind is stored too, new token included, but it changes no saved ID and sends no
    // event line.
    EXPECT_TRUE(GameServer::GetAlready);
    EXPECT_EQ(world.game().gameModel->sync, "new");
    EXPECT_EQ(world.save().uid, "u-old");
    EXPECT_EQ(LogLines().size(), linesBefore);
}

TEST_F(HostileServerTest, TheAdConfigurationTakesOnlyUsableReplies) {
    // An absent key is nullopt while an empty string is a value of its own; "received" is the
    // expected state of adConfigGetAlready.
    struct Case {
        int status;
        std::string body;
        std::optional<std::string> bannerAd, screenAd;  // the configuration afterwards
        bool received;
        const char* logged;
    };
    // The order matters, because each row starts from the configuration the last one left. The
    // first gives an empty bannerAd and screenAd "1" and does not count as received. The second
    // replaces it whole, so screenAd is gone again and the flag turns true. The rows after that
    // must leave "x" in place.
    const Case cases[] = {
        {200, R"({"bannerAd":"","screenAd":"1"})", "", "1", false, "adConf screenAd:1"},
        {200, R"({"bannerAd":"x"})", "x", std::nullopt, true, "adConf bannerAd:x"},
        // Unusable: the last configuration stays.
        {200, R"(["bannerAd"])", "x", std::nullopt, true, "AdServer: unusable reply (not a JSON object)"},
        {200, R"({"bannerAd":1})", "x", std::nullopt, true, "/bannerAd: expected a string"},
        {200, "not json", "x", std::nullopt, true, "malformed JSON"},
        {404, R"({"error":"not_found"})", "x", std::nullopt, true, "AdConfig download fail!"},
        {200, std::string(ServerPost::kMaxReplyBytes + 1, ' '), "x", std::nullopt, true,
         "AdConfig download failed!NetWorkException: MessageLengthLimitExceeded"},
    };
    bool launched = false;
    for (const Case& c : cases) {
        server.Set(kAd, {c.status, c.body});
        LogCapture log;
        // The configuration is requested at launch, so every case needs a fresh start of the game.
        if (launched) world.Restart();
        else world.Launch();
        launched = true;
        ASSERT_TRUE(world.WaitForPosts());
        EXPECT_EQ(server.Received(kAd).back(), R"({"version":"1.0.0"})");
        EXPECT_TRUE(log.Contains("s:{\"version\":\"1.0.0\"}"));
        // The cut to 40 characters keeps the oversized reply out of a failure message.
        ASSERT_TRUE(AdServer::adConf) << c.body.substr(0, 40);
        EXPECT_EQ(AdServer::adConf->bannerAd, c.bannerAd) << c.body.substr(0, 40);
        EXPECT_EQ(AdServer::adConf->screenAd, c.screenAd) << c.body.substr(0, 40);
        EXPECT_EQ(AdServer::adConfigGetAlready, c.received) << c.body.substr(0, 40);
        EXPECT_TRUE(log.Contains(c.logged)) << c.body.substr(0, 40);
    }
}

TEST_F(HostileServerTest, AServerThatNeverAnswersTimesOutWhileTheGameRunsOn) {
    // The third value makes the server hold the request open instead of answering.
    for (const char* path : {kGame, kLog, kAd}) server.Set(path, {200, "{}", true});
    LogCapture log;
    world.Launch();
    // Start measuring only when all three requests are waiting at the server.
    ASSERT_TRUE(WaitFor([&] { return server.Hanging() == 3; }));
    // The game's frames go on while all three wait for the server.
    const float startedAt = Time::time();
    int frames = 0;
    // Each poll runs one frame of the game, so the loop itself shows whether waiting posts hold up
    // the main thread.
    ASSERT_TRUE(WaitFor([&] {
        world.Frame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ServerPost::InFlight() == 0;
    }));
    // If a post blocked the frame that sent it, only a few frames would pass before the timeouts.
    EXPECT_GT(frames, 100);
    EXPECT_GT(Time::time() - startedAt, 1.0f);
    for (const char* message : {"GameServer download Timeout!!!", "StatServer download Timeout!!!",
                                "AdConfig download Timeout!!!", "StatServer download fail!", "AdConfig download fail!"})
        EXPECT_TRUE(log.Contains(message)) << message;
    // The flags tell a timeout from other failures; a refused connection, tested next, must leave
    // them false.
    EXPECT_TRUE(GameServer::TimeOut);
    EXPECT_TRUE(StatServer::TimeOut);
    EXPECT_TRUE(AdServer::TimeOut);
    EXPECT_FALSE(world.game().gameModel);
    EXPECT_FALSE(AdServer::adConf);
    EXPECT_EQ(world.save().uid, "");
}

TEST_F(HostileServerTest, ARefusedConnectionIsLoggedAndNothingElseHappens) {
    // A bound socket that never listens: its port refuses connections and no one else can take it.
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then reads which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    world.PointAt("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    LogCapture log;
    world.Launch();
    ASSERT_TRUE(world.WaitForPosts());
    // Held open until all posts have ended, so that no other program can take the port and answer
    // in the meantime.
    close(socketFd);
    for (const char* message : {"GameServer download failed!NetWorkException: ConnectFailure",
                                "StatServer download failed!NetWorkException: ConnectFailure",
                                "AdConfig download failed!NetWorkException: ConnectFailure",
                                "StatServer download fail!", "AdConfig download fail!"})
        EXPECT_TRUE(log.Contains(message)) << message;
    EXPECT_FALSE(GameServer::TimeOut);
    EXPECT_FALSE(StatServer::TimeOut);
    EXPECT_FALSE(AdServer::TimeOut);
    EXPECT_FALSE(world.game().gameModel);
    // A server that cannot be reached is an ordinary condition here and must be logged below the
    // error level.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(HostileServerTest, AMalformedDebugProxyAddressFailsTheEventPostOnly) {
    server.Set(kGame, {200, R"({"act":1,"uid":"u-9","sync":"s"})"});
    world.Launch();
    ASSERT_TRUE(world.WaitForPosts());
    const size_t lines = LogLines().size();
    // In turn: no port, a port that is not a number, an empty port, no host, one part too many, a
    // port above 65535, a negative one and one with a space in front.
    for (const char* proxy : {"127.0.0.1", "127.0.0.1:abc", "127.0.0.1:", ":8080", "127.0.0.1:80:81", "127.0.0.1:70000",
                              "127.0.0.1:-1", "127.0.0.1: 80"}) {
        // No restart is needed: the address is looked at when an event is posted.
        world.save().debugProxyAddress = proxy;
        LogCapture log;
        world.stat().EndGame(1, 35, 12);
        ASSERT_TRUE(world.WaitForPosts());
        // The Chinese text means that event reporting has a proxy switched on.
        EXPECT_TRUE(log.Contains(std::string("打点启用代理:") + proxy)) << proxy;
        EXPECT_TRUE(log.Contains("StatServer: the proxy address", LogLevel::Error)) << proxy;
        EXPECT_TRUE(log.Contains("StatServer download fail!")) << proxy;
        // A bad proxy must not lead to a direct connection instead, so the server sees no new
        // line.
        EXPECT_EQ(LogLines().size(), lines) << proxy;
    }
    // The other clients never use it.
    world.game().Login();
    ASSERT_TRUE(world.WaitForPosts());
    // One request from the launch and one from this login, sent while the last malformed address
    // is still set.
    EXPECT_EQ(server.Received(kGame).size(), 2u);
}

TEST_F(HostileServerTest, WithoutAServerAddressTheServicesAreOffAndSayItOnce) {
    // Replaces the address given in SetUp, and has to come before the launch.
    world.PointAt("");
    LogCapture log;
    world.Launch();
    // An event and a stretch of play give the clients further occasions to send or to repeat the
    // message, yet each may say it just once.
    world.stat().EndGame(1, 35, 12);
    world.Play(25);
    EXPECT_EQ(ServerPost::InFlight(), 0);
    for (const char* client : {"GameServer", "StatServer", "AdServer"}) {
        const std::string off =
            std::string(client) + ": the server settings name no server address; the online services are off";
        size_t said = 0;
        // A match adds 1; the whole line must be equal, so the count is separate for each client.
        for (const LogLine& line : log.lines()) said += line.text == off;
        EXPECT_EQ(said, 1u) << client;
    }
    EXPECT_EQ(GameServer::gameUrl, "");
    // Even an explicit login must start no post without an address.
    world.game().Login();
    EXPECT_EQ(ServerPost::InFlight(), 0);
    EXPECT_TRUE(server.Received(kGame).empty());
    EXPECT_TRUE(server.Received(kLog).empty());
    EXPECT_TRUE(server.Received(kAd).empty());
}

TEST_F(HostileServerTest, RepliesArrivingAfterTheGameSceneHasEndedChangeNothing) {
    server.Set(kGame, {200, R"({"act":1,"uid":"u-late","sync":"s"})"});
    server.Set(kAd, {200, R"({"bannerAd":"late"})"});
    world.Launch();
    // The condition looks only at what the server has received and runs no frame, so the scene
    // ends before the game has handled the replies.
    ASSERT_TRUE(WaitFor([&] { return server.Received(kAd).size() == 1 && server.Received(kGame).size() == 1; }));
    world.data.Quit();
    // Captures from here on, so only what the late replies cause is counted.
    LogCapture log;
    ASSERT_TRUE(world.WaitForPosts());
    EXPECT_FALSE(AdServer::adConf);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    world.Launch();
    // An empty ID after a new launch shows that the late reply was not saved either. Check it
    // before waiting for posts, because the server still answers with u-late and this launch would
    // register.
    EXPECT_EQ(world.save().uid, "");
}

}  // namespace
}  // namespace qf::test
