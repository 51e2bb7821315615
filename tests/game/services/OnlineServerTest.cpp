// The game's server clients against the real quiverfall-server (a child process on a free
// loopback port), with the SQLite store and with the PostgreSQL store: registration on a fresh
// install and login on the next launch, the event lines as the store keeps them, the heartbeat,
// the ad configuration, HTTPS with a test certificate authority and the event logger's debug proxy.
#include "OnlineWorld.h"
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "server/EventLine.h"
#include "support/LoopbackServer.h"
#include "support/ServerTest.h"
#include "support/TestCertificateAuthority.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Runs each test against a real server process and a game world, once per store. The usual order
// is StartBoth, LaunchAndSettle, then actions followed by WaitForPosts before the store is
// queried, because posts are made in the background.
class OnlineServerTest : public ServerTest {
protected:
    void TearDown() override {
        // The world goes before the server: its destructor waits for the posts in flight, and the
        // server should still be there to answer them.
        world.reset();
        server.reset();
    }
    // The server (with `extra` options) and the game pointed at it.
    void StartBoth(const std::vector<std::string>& extra = {}, const std::string& scheme = "http",
                   const nlohmann::json& settings = nlohmann::json::object()) {
        // The server starts first because its port is needed for the URL. A failed ASSERT leaves
        // only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        server = Start(extra);
        ASSERT_TRUE(server->started()) << server->Log();
        world = std::make_unique<OnlineWorld>();
        world->PointAt(scheme + "://127.0.0.1:" + std::to_string(server->port()), settings);
    }
    std::vector<std::string> TlsOptions() const {
        // Only paths are given here; the test must have written both files before it calls
        // StartBoth.
        return {"--tls-cert", dir_ / "server.pem", "--tls-key", dir_ / "server.key"};
    }
    void LaunchAndSettle() {
        world->Launch();
        ASSERT_TRUE(world->WaitForPosts());
    }

    // The stored event lines, put back together, in the order received.
    std::vector<std::string> Lines() const {
        std::string columns;
        // The server's own column list gives the order, so a joined row has its fields where the
        // client's line had them.
        for (const char* column : server::EventLine::kColumns)
            columns += std::string(columns.empty() ? "" : ", ") + column;
        std::vector<std::string> lines;
        for (const server::SqlRow& row : Query("SELECT " + columns + " FROM events ORDER BY id")) {
            std::string line;
            // A NULL column shows up as <null>, which keeps it apart from an empty field when
            // lines are compared.
            for (size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + row[i].value_or("<null>");
            lines.push_back(line);
        }
        return lines;
    }
    // Posts made close together may arrive in either order, so tests sort both the expected and
    // the stored lines before comparing them.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    std::string Count(const std::string& table) const {
        // The count stays the text the query returned, which is why tests compare it with strings
        // such as "2".
        return Query("SELECT COUNT(*) FROM " + table)[0][0].value_or("");
    }
    size_t CountLines(const std::string& prefix) const {
        const auto lines = Lines();
        // rfind with position 0 can match only at the start of the line, so this is a starts-with
        // test.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<OnlineWorld> world;
};

TEST_P(OnlineServerTest, AFreshInstallRegistersAndLogsInOnTheNextLaunch) {
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    ASSERT_NO_FATAL_FAILURE(LaunchAndSettle());
    // The first launch asked for a user ID and saved the one it got.
    const std::string uid = world->save().uid;
    ASSERT_EQ(uid.size(), 32u) << server->Log();
    EXPECT_EQ(PreferenceStore::Current().GetString("uid", ""), uid);
    EXPECT_TRUE(GameServer::GetAlready);
    ASSERT_TRUE(world->game().gameModel);
    // The model's act is 1 after a registration and 2 after the login on the next launch; the sync
    // token also changes between the two.
    EXPECT_EQ(world->game().gameModel->act, 1);
    const std::string firstSync = world->game().gameModel->sync;
    EXPECT_EQ(firstSync.size(), 32u);
    EXPECT_EQ(Query("SELECT uid FROM users")[0][0], uid);
    // "Start" went out before there was a user ID, "Reg" once there was one.
    EXPECT_EQ(Sorted(Lines()), Sorted({"Start,1.0.0,1,1,0,0,,0,1,0,2000,,,,,,,,,",
                                       "Reg,1.0.0,1,1,0,0," + uid + ",0,1,0,2000,,,,,,,,,"}));

    world->Restart();
    ASSERT_TRUE(world->WaitForPosts());
    EXPECT_EQ(world->save().uid, uid);
    ASSERT_TRUE(world->game().gameModel);
    EXPECT_EQ(world->game().gameModel->act, 2);
    EXPECT_NE(world->game().gameModel->sync, firstSync);
    EXPECT_EQ(Count("users"), "1");
    // The registration counts as a login too: first launch plus restart makes 2, while the users
    // table keeps its single row.
    EXPECT_EQ(Count("logins"), "2");
    // The user ID logs the player in, so the log shows it masked.
    EXPECT_TRUE(log.Contains("uid:" + uid.substr(0, 4) + "****"));
    EXPECT_FALSE(log.Contains(uid));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // All posts of the first launch had arrived before the restart, so rows 0 and 1 belong to it
    // and rows 2 and 3 to the second. "Start" carries the user ID this time because it was already
    // saved.
    EXPECT_EQ(Sorted({lines[2], lines[3]}), Sorted({"Start,1.0.0,1,1,0,0," + uid + ",0,1,0,2000,,,,,,,,,",
                                                   "Login,1.0.0,1,1,0,0," + uid + ",0,1,0,2000,,,,,,,,,"}));
}

TEST_P(OnlineServerTest, GameEventsArriveAsTwentyFieldLines) {
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    ASSERT_NO_FATAL_FAILURE(LaunchAndSettle());
    const std::string uid = world->save().uid;
    ASSERT_FALSE(uid.empty());
    SaveManager& save = world->save();
    // These changes show in fields 8 to 11 of the lines that follow: 0,1,0,2000 after a fresh
    // install becomes 0,5,20,500, with the diamonds in field 10, the money in field 11 and the
    // four missions moving field 9 from 1 to 5.
    save.SetPlayerDiamond(20);
    save.SetPlayerMoney(500);
    for (int mission = 1; mission <= 4; ++mission) save.ChallengeMissionDataChange(mission, 3);
    StatServer& stat = world->stat();
    stat.EndGame(1, 35, 12);
    stat.BuyEquip(3);
    stat.BeginGame(2);
    stat.AdVideo();
    stat.AdVideoSucc("relive");
    stat.AdButton("double_reward");
    ASSERT_TRUE(world->WaitForPosts());
    const std::string common = ",1.0.0,1,1,0,0," + uid + ",0,5,20,500";
    const auto lines = Lines();
    // Two lines from the launch and six from the calls above; the comparison skips the first two.
    ASSERT_EQ(lines.size(), 8u);
    // The common part fills 11 fields and the event's own part the other 9. For EndGame these are
    // 1, 35 and 12 followed by six empty ones.
    EXPECT_EQ(Sorted({lines.begin() + 2, lines.end()}), Sorted({
                                                            "EndGame" + common + ",1,35,12,,,,,,",
                                                            "BuyEquip" + common + ",3,,,,,,,,",
                                                            "BeginGame" + common + ",2,,,,,,,,",
                                                            "AdVideo" + common + ",,,,,,,,,",
                                                            "AdVideoSucc" + common + ",relive,,,,,,,,",
                                                            "AdButton" + common + ",double_reward,,,,,,,,",
                                                        }));
    const GameProcess::Result report = Command({"report", "--json"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    // With exceptions turned off, output that is not JSON gives a discarded value, so the next
    // check fails and prints it instead of the parser throwing.
    const nlohmann::json daily = nlohmann::json::parse(report.out, nullptr, false);
    ASSERT_TRUE(daily.is_object()) << report.out;
    EXPECT_NE(report.out.find("EndGame"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("BuyEquip"), std::string::npos) << report.out;
}

TEST_P(OnlineServerTest, TheHeartbeatEchoesTheSyncTokenEveryTenSecondsOfGameTime) {
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    ASSERT_NO_FATAL_FAILURE(LaunchAndSettle());
    ASSERT_TRUE(world->game().gameModel);
    const std::string sync = world->game().gameModel->sync;
    ASSERT_FALSE(sync.empty());
    struct Step {
        float until;  // game time since the launch
        size_t beats;
    };
    float played = 1.0f / 60.0f;  // the launch's frame
    // The steps stand 0.2 s before and after the expected beats at about 2 s and 12 s, and the
    // last one just after 22 s. Play takes a difference, so the first step runs 1.8 - 1/60 s,
    // which is 107 frames.
    for (const Step step : {Step{1.8f, 0}, Step{2.2f, 1}, Step{11.8f, 1}, Step{12.2f, 2}, Step{22.2f, 3}}) {
        world->Play(step.until - played);
        played = step.until;
        // A beat is posted in the background; waiting here passes no game time, so the count is
        // settled without bringing the next beat closer.
        ASSERT_TRUE(world->WaitForPosts());
        EXPECT_EQ(CountLines("Sync,"), step.beats) << "at " << step.until << " s";
    }
    // The token is field 12. Matching the whole line proves that all three beats carried the same
    // token from the launch.
    EXPECT_EQ(CountLines("Sync,1.0.0,1,1,0,0," + world->save().uid + ",0,1,0,2000," + sync + ",,,,,,,,"), 3u);
}

TEST_P(OnlineServerTest, TheAdConfigurationOfThisVersionArrives) {
    struct Case {
        std::vector<std::string> set;  // the operator's settings for 1.0.0; none for no configuration
        std::optional<std::string> bannerAd, screenAd, aiRevive;
        bool received;
    };
    // The third case shows two rules: a new set replaces the earlier one, since aiRevive from the
    // second case is gone, and a configuration with an empty bannerAd and no aiRevive does not
    // count as received.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, std::nullopt, false},
        {{"bannerAd=1", "screenAd=0", "aiRevive=1"}, "1", "0", "1", true},
        {{"bannerAd=", "screenAd=1"}, "", "1", std::nullopt, false},
    };
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (!c.set.empty()) {
            std::vector<std::string> command{"adconf", "set", "1.0.0"};
            command.insert(command.end(), c.set.begin(), c.set.end());
            ASSERT_EQ(Command(command).exitCode, 0);
        }
        // Clears the configuration of the round before, which would otherwise satisfy the checks
        // below even if nothing new arrived.
        OnlineWorld::ResetClients();
        if (i == 0) world->Launch();
        else world->Restart();
        ASSERT_TRUE(world->WaitForPosts());
        // The object is there even when the operator has set nothing; only adConfigGetAlready
        // tells the cases apart.
        ASSERT_TRUE(AdServer::adConf) << server->Log();
        EXPECT_EQ(AdServer::adConf->bannerAd, c.bannerAd);
        EXPECT_EQ(AdServer::adConf->screenAd, c.screenAd);
        EXPECT_EQ(AdServer::adConf->aiRevive, c.aiRevive);
        EXPECT_FALSE(AdServer::adConf->arenaTime);
        EXPECT_EQ(AdServer::adConfigGetAlready, c.received);
        EXPECT_EQ(AdServer::adUrl, "http://127.0.0.1:" + std::to_string(server->port()) + "/minigame/spindleT");
    }
}

TEST_P(OnlineServerTest, HttpsWorksWithTheCertificateAuthorityTheSettingsName) {
    TestCertificateAuthority ca;
    ASSERT_TRUE(ca.ok());
    // The authority and the server's files must be on disk before StartBoth, which hands their
    // paths to the new process and writes caFile into the game's settings.
    ASSERT_TRUE(ca.WriteCertificate(dir_ / "ca.pem"));
    ASSERT_TRUE(ca.IssueServerCertificate(dir_ / "server.pem", dir_ / "server.key"));
    ASSERT_NO_FATAL_FAILURE(StartBoth(TlsOptions(), "https", {{"caFile", dir_ / "ca.pem"}}));
    ASSERT_NO_FATAL_FAILURE(LaunchAndSettle());
    const std::string uid = world->save().uid;
    EXPECT_EQ(uid.size(), 32u) << server->Log();
    EXPECT_EQ(Count("users"), "1");
    EXPECT_EQ(Sorted(Lines()), Sorted({"Start,1.0.0,1,1,0,0,,0,1,0,2000,,,,,,,,,",
                                       "Reg,1.0.0,1,1,0,0," + uid + ",0,1,0,2000,,,,,,,,,"}));
    EXPECT_TRUE(AdServer::adConf);
}

TEST_P(OnlineServerTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    TestCertificateAuthority ca;
    ASSERT_TRUE(ca.ok());
    ASSERT_TRUE(ca.IssueServerCertificate(dir_ / "server.pem", dir_ / "server.key"));
    // No caFile is passed here, so nothing tells the clients to trust the authority that signed
    // the server's certificate.
    ASSERT_NO_FATAL_FAILURE(StartBoth(TlsOptions(), "https"));
    LogCapture log;
    // Refused posts also finish, so settling still succeeds; the failures show in the log and in
    // the empty tables.
    ASSERT_NO_FATAL_FAILURE(LaunchAndSettle());
    EXPECT_TRUE(log.Contains("GameServer download failed!NetWorkException: TrustFailure"));
    EXPECT_TRUE(log.Contains("StatServer download failed!NetWorkException: TrustFailure"));
    EXPECT_TRUE(log.Contains("AdConfig download failed!NetWorkException: TrustFailure"));
    EXPECT_TRUE(log.Contains("StatServer download fail!"));
    EXPECT_TRUE(log.Contains("AdConfig download fail!"));
    EXPECT_EQ(world->save().uid, "");
    EXPECT_FALSE(AdServer::adConf);
    EXPECT_EQ(Count("users"), "0");
    EXPECT_EQ(Count("events"), "0");
}

// An HTTP proxy on the loopback interface that passes each request on to the server and its reply
// back, keeping the request targets it saw.
class ForwardingProxy {
public:
    explicit ForwardingProxy(int serverPort) {
        proxy_.routes().Post(".*", [this, serverPort](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock covers only the list, so targets() need not wait while a request is
                // being passed on.
                std::lock_guard lock(mutex_);
                targets_.push_back(request.target);
            }
            const std::string origin = "http://127.0.0.1:" + std::to_string(serverPort);
            const std::string path = request.target.rfind(origin, 0) == 0 ? request.target.substr(origin.size()) : "";
            httplib::Client client("127.0.0.1", serverPort);
            const auto reply = client.Post(path.c_str(), request.body, "application/json");
            // When the server gives no reply, the caller gets a 502 with an empty JSON object.
            response.status = reply ? reply->status : 502;
            response.set_content(reply ? reply->body : "{}", "application/json");
        });
        started_ = proxy_.Start();
    }
    bool started() const { return started_; }
    int port() const { return proxy_.port(); }
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    bool started_ = false;
    // Declared last and so destroyed first, while the mutex and the list its handler uses still
    // exist.
    LoopbackServer proxy_;
};

TEST_P(OnlineServerTest, TheEventLoggersPostsGoThroughTheDebugProxy) {
    ASSERT_NO_FATAL_FAILURE(StartBoth());
    ASSERT_NO_FATAL_FAILURE(LaunchAndSettle());
    ForwardingProxy proxy(server->port());
    ASSERT_TRUE(proxy.started());
    const std::string address = "127.0.0.1:" + std::to_string(proxy.port());
    // Set only after the launch has settled, so the posts of the launch are not among the proxy's
    // targets.
    world->save().debugProxyAddress = address;
    LogCapture log;
    world->stat().EndGame(1, 35, 12);
    world->game().Login();
    ASSERT_TRUE(world->WaitForPosts());
    // Only the event logger's posts took the proxy: its line and the "Login" line after the login.
    const std::string logUrl = "http://127.0.0.1:" + std::to_string(server->port()) + "/archery/android/log";
    EXPECT_EQ(proxy.targets(), (std::vector<std::string>{logUrl, logUrl}));
    EXPECT_TRUE(log.Contains("打点启用代理:" + address));
    EXPECT_TRUE(log.Contains("(addressArr[0]:127.0.0.1"));
    EXPECT_TRUE(log.Contains("(addressArr[1]:" + std::to_string(proxy.port())));
    EXPECT_FALSE(log.Contains("StatServer download fail!"));
    EXPECT_EQ(CountLines("EndGame,1.0.0,1,1,0,0," + world->save().uid + ",0,1,0,2000,1,35,12,"), 1u);
    // The launch registered a new user and logged "Reg", so the explicit Login call accounts for
    // the only "Login" line.
    EXPECT_EQ(CountLines("Login,"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stores, OnlineServerTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
