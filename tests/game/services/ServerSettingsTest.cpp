// Where the server clients post: the game's settings file, and the player's override key by key.
#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "game/services/ServerSettings.h"
#include "support/GameDataWorld.h"
#include <fstream>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Each test gets a data directory of its own name, so an override written by one test is not read
// by the next. The directory has to be set before ServerSettings::Load, which looks there for
// server.json.
class ServerSettingsTest : public ::testing::Test {
protected:
    ServerSettingsTest() { DataDirectory::Set(MakeTestDirectory(CurrentTestName())); }
    ~ServerSettingsTest() override { DataDirectory::Reset(); }
    // The override lives in the data directory.
    void WriteOverride(const std::string& text) const { std::ofstream(DataDirectory::File("server.json")) << text; }
};

TEST_F(ServerSettingsTest, TheGameDefaultsToTheLocalServer) {
    // The capture must exist before Load, or errors logged while loading would not be counted.
    LogCapture log;
    const ServerSettings s = ServerSettings::Load();
    EXPECT_EQ(s.baseUrl, "http://127.0.0.1:8740");
    EXPECT_EQ(s.Url(s.gamePath), "http://127.0.0.1:8740/archery/android/game");
    EXPECT_EQ(s.Url(s.logPath), "http://127.0.0.1:8740/archery/android/log");
    EXPECT_EQ(s.Url(s.adPath), "http://127.0.0.1:8740/minigame/spindleT");
    EXPECT_EQ(s.caFile, "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ServerSettingsTest, ThePlayersFileOverridesKeyByKey) {
    // The base address ends in a slash and the paths begin with one; the joined address still has
    // a single slash between them. gamePath is not in the override and keeps the game's value.
    WriteOverride(
        R"({"baseUrl": "https://games.example.org:8443/", "logPath": "/v2/log", "caFile": "ca/private.pem"})");
    const ServerSettings s = ServerSettings::Load();
    EXPECT_EQ(s.Url(s.gamePath), "https://games.example.org:8443/archery/android/game");
    EXPECT_EQ(s.Url(s.logPath), "https://games.example.org:8443/v2/log");
    // A relative CA file is found beside the file that names it.
    EXPECT_EQ(s.caFile, DataDirectory::Path() + "/ca/private.pem");
}

// An empty baseUrl is a valid setting, unlike an empty adPath. Url then gives an empty string
// instead of a bare path, which is how a caller can tell that there is nowhere to post.
TEST_F(ServerSettingsTest, AnEmptyBaseAddressTurnsTheServicesOff) {
    WriteOverride(R"({"baseUrl": ""})");
    const ServerSettings s = ServerSettings::Load();
    EXPECT_EQ(s.Url(s.gamePath), "");
}

TEST_F(ServerSettingsTest, BadKeysAreReportedAndTheGameValuesStay) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"baseUrl": 8740})", "/baseUrl: expected a string"},
        {R"({"baseUrl": "ftp://127.0.0.1"})", "\"baseUrl\" must be"},
        {R"({"baseUrl": "127.0.0.1:8740"})", "\"baseUrl\" must be"},
        {R"({"baseUrl": "http://"})", "\"baseUrl\" must be"},
        {R"({"baseUrl": "http://host name"})", "\"baseUrl\" must be"},
        {R"({"gamePath": "archery/android/game"})", "\"gamePath\" must be a path beginning with /"},
        {R"({"adPath": ""})", "\"adPath\" must be a path beginning with /"},
        {R"({"port": 8740})", "/port: unknown field"},
        {R"(["http://127.0.0.1:9"])", "is not a JSON object"},
        {R"({"baseUrl": )", "malformed JSON"},
    };
    // Each case has to leave both addresses at the game's values and log its own error. This
    // covers single bad keys, an unknown key, a document that is no object and one that does not
    // parse.
    for (const Case& c : cases) {
        WriteOverride(c.text);
        LogCapture log;
        const ServerSettings s = ServerSettings::Load();
        EXPECT_EQ(s.Url(s.gamePath), "http://127.0.0.1:8740/archery/android/game") << c.text;
        EXPECT_EQ(s.Url(s.adPath), "http://127.0.0.1:8740/minigame/spindleT") << c.text;
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.text;
    }
}

TEST_F(ServerSettingsTest, AGoodKeyBesideABadOneIsUsed) {
    // Keys are judged one by one: the number in logPath is refused and the path stays the game's,
    // while the new baseUrl still applies to it.
    WriteOverride(R"({"baseUrl": "http://10.0.0.7:8740", "logPath": 5})");
    LogCapture log;
    const ServerSettings s = ServerSettings::Load();
    EXPECT_EQ(s.Url(s.logPath), "http://10.0.0.7:8740/archery/android/log");
    EXPECT_TRUE(log.Contains("/logPath: expected a string", LogLevel::Error));
}

TEST_F(ServerSettingsTest, AMissingCaFileIsReportedAtOnce) {
    // The absolute path is kept as written, not joined to the data directory, and it stays in the
    // settings although the file is missing; the fault is only logged.
    WriteOverride(R"({"caFile": "/nonexistent/ca.pem"})");
    LogCapture log;
    EXPECT_EQ(ServerSettings::Load().caFile, "/nonexistent/ca.pem");
    EXPECT_TRUE(log.Contains("the CA file /nonexistent/ca.pem does not exist", LogLevel::Error));
}

}  // namespace
}  // namespace qf
