// The operator's daily report over what the game sent, against both stores.
#include "support/ServerTest.h"
#include "server/ReportCommand.h"

namespace qf::test {
namespace {

// Holds the one set of requests that both tests play. The expected numbers in the first test are
// counted from it, so a change to the lines means a change there too.
class ReportTest : public ServerTest {
protected:
    // What one player's day sends: registration, a login and the event lines.
    void PlayADay(int port) {
        const JsonReply reg = Post(port, "/archery/android/game", R"({"act":1})");
        // ASSERT leaves only this helper, not the test that called it. Callers therefore wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(reg.status, 200) << reg.text;
        const std::string uid = reg.body["uid"];
        const JsonReply login = Post(port, "/archery/android/game", nlohmann::json{{"act", 2}, {"uid", uid}}.dump());
        ASSERT_EQ(login.status, 200) << login.text;
        // With the event name in front this makes 11 fields and opens the twelfth, which holds the
        // stage or the item. The eight commas in each ending bring the line to 20 fields.
        const std::string common = ",1.0.0,1,1,0,0," + uid + ",0,1,20,500,";
        const std::vector<std::string> lines{
            "Start,1.0.0,1,1,0,0,,0,1,0,0,,,,,,,,,", "Reg" + common + ",,,,,,,,",     "Login" + common + ",,,,,,,,",
            "BeginGame" + common + "1,,,,,,,,",       "EndGame" + common + "1,35,12,,,,,,", "BeginGame" + common + "2,,,,,,,,",
            "BeginGame" + common + "10,,,,,,,,",      "BuyEquip" + common + "3,,,,,,,,",   "BuyEquip" + common + "3,,,,,,,,",
            "BuyEquip" + common + "1002,,,,,,,,",
        };
        for (const std::string& line : lines) {
            const JsonReply reply = Post(port, "/archery/android/log", nlohmann::json{{"log", line}}.dump());
            ASSERT_EQ(reply.status, 200) << line << ": " << reply.text;
        }
    }
};

TEST_P(ReportTest, TheDayShowsActiveUsersEventsStagesAndPurchases) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // The day of the lines; played again if midnight (UTC) passed meanwhile.
    std::string day;
    nlohmann::json report;
    // The day is read before playing and again after the report. If both agree, midnight did not
    // fall in between and the report covers the whole play.
    for (int attempt = 0; attempt < 2; ++attempt) {
        day = server::ReportCommand::Today();
        ASSERT_NO_FATAL_FAILURE(PlayADay(server->port()));
        const GameProcess::Result result = Command({"report", "--json", "--date", day});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // With exceptions turned off, output that is not JSON gives a discarded value, which the
        // is_object check below catches.
        report = nlohmann::json::parse(result.out, nullptr, false);
        if (server::ReportCommand::Today() == day) break;
    }
    ASSERT_TRUE(report.is_object());
    // The ten events are the ten lines: 3 + 3 + 1 + 1 + 1 + 1. The "Start" line has no user ID and
    // adds no active user. Stage 10 comes after stage 2, so stages are sorted as numbers; as text,
    // "10" would come first.
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "day": ")" + day + R"(",
        "activeUsers": 1, "newUsers": 1, "logins": 2, "events": 10,
        "eventsByName": {"BeginGame": 3, "BuyEquip": 3, "EndGame": 1, "Login": 1, "Reg": 1, "Start": 1},
        "stages": [{"stage": "1", "begun": 1, "ended": 1}, {"stage": "2", "begun": 1, "ended": 0},
                   {"stage": "10", "begun": 1, "ended": 0}],
        "purchasesByItem": {"3": 2, "1002": 1}
    })");
    EXPECT_EQ(report, expected) << report.dump(2);

    const GameProcess::Result text = Command({"report", "--date", day});
    EXPECT_EQ(text.exitCode, 0);
    // In the text form a stage shows begun / ended, so stage 10, begun once and never finished,
    // reads 1 / 0.
    for (const char* line : {"daily active users: 1\n", "  BuyEquip: 3\n", "  stage 1: 1 / 1\n", "  stage 10: 1 / 0\n",
                             "  item 1002: 1\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << " in\n" << text.out;
}

TEST_P(ReportTest, AnotherDayIsEmptyAndABadDayIsRefused) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // The store has to hold today's events first; otherwise the zeros below would not show that
    // the report picks out its day.
    ASSERT_NO_FATAL_FAILURE(PlayADay(server->port()));
    const GameProcess::Result old = Command({"report", "--json", "--date", "2001-01-01"});
    ASSERT_EQ(old.exitCode, 0) << old.err;
    const nlohmann::json report = nlohmann::json::parse(old.out, nullptr, false);
    EXPECT_EQ(report["activeUsers"], 0);
    EXPECT_EQ(report["events"], 0);
    EXPECT_TRUE(report["stages"].empty());
    // An empty section prints (none) under its heading instead of being left out.
    EXPECT_NE(Command({"report", "--date", "2001-01-01"}).out.find("purchases by item:\n  (none)\n"), std::string::npos);

    // The form is right but February has no day 30, so the command must refuse it with code 2
    // instead of reporting an empty day.
    const GameProcess::Result bad = Command({"report", "--date", "2001-02-30"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--date needs a day YYYY-MM-DD"), std::string::npos) << bad.err;
}

INSTANTIATE_TEST_SUITE_P(Stores, ReportTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
