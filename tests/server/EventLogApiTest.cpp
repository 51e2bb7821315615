// Event lines on /archery/android/log: stored field by field with the time received, against
// both stores.
#include "support/ServerTest.h"
#include "server/EventLine.h"
#include "server/ServerClock.h"
#include <charconv>

namespace qf::test {
namespace {

constexpr const char* kPath = "/archery/android/log";

// dump() escapes quotes, backslashes and line feeds, so a test line with any of these arrives as
// one JSON string.
std::string LogBody(const std::string& line) { return nlohmann::json{{"log", line}}.dump(); }

// received_at comes first, so result column i holds kColumns[i - 1]. The loops below start at 1
// and rely on this.
std::string AllColumns() {
    std::string columns = "received_at";
    for (const char* column : server::EventLine::kColumns) columns += std::string(", ") + column;
    return columns;
}

class EventLogApiTest : public ServerTest {};

TEST_P(EventLogApiTest, TheEndGameLineIsStoredInItsTwentyColumnsWithTheTimeReceived) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // Taken just before and just after the request, so the stored time must lie between the two,
    // ends included.
    const int64_t before = server::ServerClock::NowMs();
    const JsonReply reply = Post(server->port(), kPath, LogBody("EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,"));
    const int64_t after = server::ServerClock::NowMs();
    ASSERT_EQ(reply.status, 200) << reply.text;
    EXPECT_EQ(reply.body, (nlohmann::json{{"stored", true}}));

    const server::SqlRows rows = Query("SELECT " + AllColumns() + " FROM events");
    ASSERT_EQ(rows.size(), 1u);
    // The first entry only keeps the place of received_at, whose value cannot be known beforehand;
    // the loop skips it.
    const server::SqlRow expected{std::nullopt, "EndGame", "1.0.0", "1", "1", "0", "0", "u1", "0", "5", "20",
                                  "500", "1", "35", "12", "", "", "", "", "", ""};
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(rows[0][i], expected[i]) << "column " << server::EventLine::kColumns[i - 1];
    int64_t received = 0;
    // A NULL time would make the optional empty, and the next line dereferences it.
    ASSERT_TRUE(rows[0][0]);
    // If the text is not a number, received stays 0 and the check against before fails.
    std::from_chars(rows[0][0]->data(), rows[0][0]->data() + rows[0][0]->size(), received);
    EXPECT_GE(received, before);
    EXPECT_LE(received, after);
}

TEST_P(EventLogApiTest, TheLinesOfAGameSessionAreAllStored) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // "Start" before a user ID exists, then the session's lines, including a heartbeat.
    const std::vector<std::string> lines{
        "Start,1.0.0,1,1,0,0,,0,1,0,0,,,,,,,,,",
        "Reg,1.0.0,1,1,0,0,u2,0,1,0,0,,,,,,,,,",
        "Sync,1.0.0,1,1,0,0,u2,0,1,0,0,0123456789abcdef0123456789abcdef,,,,,,,,",
        "BuyEquip,1.0.0,1,1,0,0,u2,0,1,0,300,3,,,,,,,,",
        "名字,1.0.0,1,1,0,0,u2,0,1,0,0,\"q\",',\\,,,,,,",
    };
    // The last line has a non-ASCII event name, quotes and a backslash. Quotes have no special
    // meaning here: commas alone split the fields.
    for (const std::string& line : lines) {
        const JsonReply reply = Post(server->port(), kPath, LogBody(line));
        EXPECT_EQ(reply.status, 200) << line << ": " << reply.text;
    }
    // SQL promises no order without ORDER BY, and the rows are compared with the lines by
    // position.
    const server::SqlRows rows = Query("SELECT " + AllColumns() + " FROM events ORDER BY id");
    ASSERT_EQ(rows.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string joined;
        // Joining the columns with commas must give back the exact line sent. A NULL shows up as
        // <null>, so an empty field has to be stored as empty text.
        for (size_t c = 1; c < rows[i].size(); ++c) joined += (c > 1 ? "," : "") + rows[i][c].value_or("<null>");
        EXPECT_EQ(joined, lines[i]);
    }
}

TEST_P(EventLogApiTest, LinesWithTheWrongNumberOfFieldsAreRefusedAndNotStored) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // The last case is two whole lines in one text. A line feed does not separate fields, so the
    // end of one line and the start of the next merge into one field: 20 + 20 - 1 = 39.
    const std::vector<std::pair<std::string, size_t>> cases{
        {"EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,", 19},
        {"EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,,", 21},
        {"Start", 1},
        {"EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,\nStart,1.0.0,1,1,0,0,,0,1,0,0,,,,,,,,,", 39},
    };
    for (const auto& [line, fields] : cases) {
        const JsonReply reply = Post(server->port(), kPath, LogBody(line));
        EXPECT_EQ(reply.status, 400) << line;
        EXPECT_EQ(reply.body["error"], "wrong_field_count") << reply.text;
        // The reply must name the count it found, so the sender can see how far off the line was.
        EXPECT_NE(reply.text.find("has " + std::to_string(fields) + " comma-separated fields"), std::string::npos)
            << reply.text;
    }
    EXPECT_EQ(Query("SELECT COUNT(*) FROM events")[0][0], "0");
    EXPECT_TRUE(server->WaitForLog("400 from 127.0.0.1"));
    EXPECT_TRUE(server->WaitForLog("wrong_field_count: the line has 19 comma-separated fields"));
}

INSTANTIATE_TEST_SUITE_P(Stores, EventLogApiTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
