// Registration and login on /archery/android/game, against both stores.
#include "support/ServerTest.h"
#include <regex>
#include <set>

namespace qf::test {
namespace {

// Runs registration and login over HTTP against a server process, once for each store. A request
// with act 1 creates a user and returns its uid and a sync token; act 2 with a known uid returns
// the same uid and a new sync, and with an unknown one it is answered as a registration. The tests
// post JSON through the fixture, then read the users and logins tables with Query to see what was
// really stored.
constexpr const char* kPath = "/archery/android/game";

// The whole string must match: exactly 32 lowercase hex digits, so 31, 33 or an uppercase letter
// fails. The type is tested first because get<std::string>() throws on a value that is not a
// string.
bool IsToken(const nlohmann::json& value) {
    static const std::regex kToken("[0-9a-f]{32}");
    return value.is_string() && std::regex_match(value.get<std::string>(), kToken);
}

class AccountApiTest : public ServerTest {};

TEST_P(AccountApiTest, AFreshInstallRegistersThenLogsInWithAFreshSyncEachLaunch) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    const JsonReply reg = Post(server->port(), kPath, R"({"act":1})");
    ASSERT_EQ(reg.status, 200) << reg.text;
    EXPECT_EQ(reg.body["act"], 1);
    ASSERT_TRUE(IsToken(reg.body["uid"])) << reg.text;
    ASSERT_TRUE(IsToken(reg.body["sync"])) << reg.text;
    const std::string uid = reg.body["uid"];

    // The next launches: the same user, a new sync token every time.
    std::set<std::string> syncs{reg.body["sync"].get<std::string>()};
    for (int launch = 0; launch < 2; ++launch) {
        const JsonReply login = Post(server->port(), kPath, nlohmann::json{{"act", 2}, {"uid", uid}}.dump());
        ASSERT_EQ(login.status, 200) << login.text;
        // The expected sync is taken from the reply itself, so this line checks act, uid and the
        // absence of other fields. Whether the token is new is left to the set below.
        EXPECT_EQ(login.body, (nlohmann::json{{"act", 2}, {"uid", uid}, {"sync", login.body["sync"]}}));
        ASSERT_TRUE(IsToken(login.body["sync"]));
        EXPECT_TRUE(syncs.insert(login.body["sync"].get<std::string>()).second) << "a sync token came twice";
    }
    const server::SqlRows users = Query("SELECT uid FROM users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0], uid);
    // Registration is recorded as a login too: one for it and two for the launches make 3. Query
    // gives numbers as text.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM logins WHERE uid = $1", {uid})[0][0], "3");
}

TEST_P(AccountApiTest, TwoServersOnOneStoreServeTheSameUsers) {
    // Nothing lives in a server between requests: a user made on one server logs in on the
    // other, and on a server started later.
    auto first = Start();
    auto second = Start();
    ASSERT_TRUE(first->started()) << first->Log();
    ASSERT_TRUE(second->started()) << second->Log();
    const JsonReply reg = Post(first->port(), kPath, R"({"act":1})");
    ASSERT_EQ(reg.status, 200) << reg.text;
    const std::string body = nlohmann::json{{"act", 2}, {"uid", reg.body["uid"]}}.dump();
    // An act of 2 in the answer proves the user was found; an unknown uid would come back with act
    // 1.
    EXPECT_EQ(Post(second->port(), kPath, body).body["act"], 2);
    // The server that made the user is stopped before the third one starts, so the third can know
    // the user only from the store. SIGTERM must end the process with exit code 0.
    first->Signal(SIGTERM);
    EXPECT_EQ(first->Wait(), 0);
    auto third = Start();
    ASSERT_TRUE(third->started()) << third->Log();
    EXPECT_EQ(Post(third->port(), kPath, body).body["act"], 2);
}

TEST_P(AccountApiTest, EveryRegistrationGetsItsOwnUserId) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    // Sets drop duplicates, so a size of 40 after 40 registrations means that no value was
    // repeated.
    std::set<std::string> uids, syncs;
    for (int i = 0; i < 40; ++i) {
        const JsonReply reg = Post(server->port(), kPath, R"({"act":1})");
        ASSERT_EQ(reg.status, 200) << reg.text;
        uids.insert(reg.body["uid"].get<std::string>());
        syncs.insert(reg.body["sync"].get<std::string>());
    }
    EXPECT_EQ(uids.size(), 40u);
    EXPECT_EQ(syncs.size(), 40u);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM users")[0][0], "40");
}

TEST_P(AccountApiTest, ALoginWithAUserIdTheStoreNeverGaveOutGetsANewOne) {
    auto server = Start();
    ASSERT_TRUE(server->started()) << server->Log();
    const JsonReply reply = Post(server->port(), kPath, R"({"act":2,"uid":"abc"})");
    ASSERT_EQ(reply.status, 200) << reply.text;
    // The reply carries the registration's act, although the request was a login.
    EXPECT_EQ(reply.body["act"], 1);
    ASSERT_TRUE(IsToken(reply.body["uid"]));
    EXPECT_TRUE(IsToken(reply.body["sync"]));
    // The stored user has the newly assigned ID, not the "abc" that was sent.
    EXPECT_EQ(Query("SELECT uid FROM users")[0][0], reply.body["uid"].get<std::string>());
    // The log comes from another process and may lag behind the reply, so the test waits for the
    // line instead of reading the log once.
    EXPECT_TRUE(server->WaitForLog("login with an unknown user ID; assigning a new one"));
}

INSTANTIATE_TEST_SUITE_P(Stores, AccountApiTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
