// The ad configuration: set by the operator per app version, fetched by the game on
// /minigame/spindleT, against both stores.
#include "support/ServerTest.h"

namespace qf::test {
namespace {

// Sets ad configurations with the operator's adconf commands and reads them back as the game does,
// by posting a version to kPath, once for each store. The commands write to the store that the
// server reads, so a running server serves a change without a restart. A version with no
// configuration is answered with an empty object, while the get and delete commands report it with
// exit code 1. Exit code 2 stands for a command with bad arguments.
constexpr const char* kPath = "/minigame/spindleT";

class AdConfTest : public ServerTest {
protected:
    // Building the body with dump() escapes quotes in the version, so odd versions reach the
    // server unchanged.
    JsonReply Fetch(int port, const std::string& version) const {
        return Post(port, kPath, nlohmann::json{{"version", version}}.dump());
    }
};

TEST_P(AdConfTest, EachAppVersionGetsTheConfigurationSetForIt) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // The server is running: what the operator sets is served from the next request on.
    const GameProcess::Result set = Command({"adconf", "set", "1.0.0", "bannerAd=1", "screenAd=0", "arenaActiveLevel=5",
                                             "arenaTime=120", "aiRevive=1"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // A key given with an empty value is kept and served as "", unlike a key that is not given,
    // which is left out of the reply.
    ASSERT_EQ(Command({"adconf", "set", "1.0.1", "bannerAd=", "screenAd=1"}).exitCode, 0);
    // Values are plain text: "x" is accepted for a key that holds "1" elsewhere.
    ASSERT_EQ(Command({"adconf", "set", "2.0.0", "bannerAd=x"}).exitCode, 0);

    const std::vector<std::pair<std::string, std::string>> cases{
        {"1.0.0", R"({"bannerAd":"1","screenAd":"0","arenaActiveLevel":"5","arenaTime":"120","aiRevive":"1"})"},
        {"1.0.1", R"({"bannerAd":"","screenAd":"1"})"},
        {"2.0.0", R"({"bannerAd":"x"})"},
        {"3.0.0", "{}"},
    };
    // The reply is compared as text, so the order of the keys and the quotes around numbers count
    // as well. Version 3.0.0 was never set and still gets status 200.
    for (const auto& [version, expected] : cases) {
        const JsonReply reply = Fetch(server->port(), version);
        EXPECT_EQ(reply.status, 200) << version;
        EXPECT_EQ(reply.text, expected) << version;
    }
    // What "get" prints is what the game receives.
    const GameProcess::Result get = Command({"adconf", "get", "1.0.1"});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, std::string(R"({"bannerAd":"","screenAd":"1"})") + "\n");
    const GameProcess::Result list = Command({"adconf", "list"});
    EXPECT_EQ(list.exitCode, 0);
    // Each listed version stands before its JSON, separated by a space. This search stops after
    // the first key; the next one includes the newline and so checks a whole entry to its end.
    EXPECT_NE(list.out.find("1.0.0 {\"bannerAd\":\"1\""), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("2.0.0 {\"bannerAd\":\"x\"}\n"), std::string::npos) << list.out;
}

TEST_P(AdConfTest, SettingAVersionAgainReplacesItAndDeletingItLeavesNothing) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    ASSERT_EQ(Command({"adconf", "set", "1.0.0", "bannerAd=1", "screenAd=0"}).exitCode, 0);
    ASSERT_EQ(Command({"adconf", "set", "1.0.0", "aiRevive=2"}).exitCode, 0);
    // The second set replaces the whole configuration instead of merging into it: bannerAd and
    // screenAd are gone.
    EXPECT_EQ(Fetch(server->port(), "1.0.0").text, R"({"aiRevive":"2"})");

    const GameProcess::Result deleted = Command({"adconf", "delete", "1.0.0"});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_EQ(Fetch(server->port(), "1.0.0").text, "{}");
    // Deleting what is no longer there is an error for the operator, with the version named on
    // stderr.
    const GameProcess::Result again = Command({"adconf", "delete", "1.0.0"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("no ad configuration for version 1.0.0"), std::string::npos) << again.err;
    const GameProcess::Result get = Command({"adconf", "get", "1.0.0"});
    EXPECT_EQ(get.exitCode, 1);
    // Standard output stays empty here, where the server would answer "{}" for the same version.
    EXPECT_EQ(get.out, "");
}

TEST_P(AdConfTest, AVersionIsMatchedExactlyAndStoredAsGiven) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // Quotes and SQL in a version are only text.
    const std::string odd = "1.0'; DROP TABLE ad_conf; --";
    ASSERT_EQ(Command({"adconf", "set", odd, "bannerAd=o'k"}).exitCode, 0);
    EXPECT_EQ(Fetch(server->port(), odd).text, R"({"bannerAd":"o'k"})");
    // Neither of these shorter versions may match, though both are prefixes of the stored one.
    EXPECT_EQ(Fetch(server->port(), "1.0").text, "{}");
    EXPECT_EQ(Fetch(server->port(), "1.0'").text, "{}");
    // Read straight from the table, both columns hold the text as typed, with single quotes
    // neither doubled nor removed.
    EXPECT_EQ(Query("SELECT version, banner_ad FROM ad_conf")[0], (server::SqlRow{odd, "o'k"}));
}

TEST_P(AdConfTest, BadOperatorCommandsChangeNothing) {
    // No server is started: the commands work on the store by themselves. This first value is what
    // the refused command must leave in place.
    ASSERT_EQ(Command({"adconf", "set", "1.0.0", "bannerAd=1"}).exitCode, 0);
    // "banner" is only the start of a known key, and a partial name is refused.
    const GameProcess::Result bad = Command({"adconf", "set", "1.0.0", "banner=2"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("KEY one of bannerAd"), std::string::npos) << bad.err;
    EXPECT_EQ(Command({"adconf", "get", "1.0.0"}).out, "{\"bannerAd\":\"1\"}\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, AdConfTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
