// The server's command line, listen address, store URL and event-line splitting, in process.
#include "server/EventLine.h"
#include "server/ListenAddress.h"
#include "server/ReportCommand.h"
#include "server/ServerCommandLine.h"
#include "server/ServerDataDirectory.h"
#include "server/StoreUrl.h"
#include <gtest/gtest.h>
#include <map>

namespace qf::server {
namespace {

using Command = ServerOptions::Command;

// For command lines that must be accepted. A refusal is recorded with its error text, but the
// options are still returned, so the caller's checks run as well. Tests of bad command lines call
// ServerCommandLine::Parse directly.
ServerOptions Parse(const std::vector<std::string>& args) {
    ServerOptions options;
    std::string error;
    EXPECT_TRUE(ServerCommandLine::Parse(args, options, error)) << error;
    return options;
}

TEST(ServerCommandLineTest, TheDefaultsServeOnTheLoopbackPort8740) {
    // No arguments at all means serve. The store and the certificate stay empty rather than being
    // filled with a default, so later code can tell that they were not given.
    const ServerOptions o = Parse({});
    EXPECT_EQ(o.command, Command::Serve);
    EXPECT_EQ(o.listenHost, "127.0.0.1");
    EXPECT_EQ(o.listenPort, 8740);
    EXPECT_TRUE(o.store.empty());
    EXPECT_TRUE(o.tlsCert.empty());
}

TEST(ServerCommandLineTest, EveryServeOptionIsRead) {
    // The values differ from the defaults checked above, so an option that was parsed but not
    // stored would show. 1.5 also proves that timeouts take fractions.
    const ServerOptions o = Parse({"serve", "--listen", "0.0.0.0:9000", "--store", "postgresql://qf@db/qf",
                                   "--tls-cert", "c.pem", "--tls-key", "k.pem", "--max-body", "1024", "--read-timeout",
                                   "1.5", "--request-timeout", "3", "--threads", "8", "--store-connections", "2",
                                   "--quiet", "--data-dir", "/srv/qf"});
    EXPECT_EQ(o.listenHost, "0.0.0.0");
    EXPECT_EQ(o.listenPort, 9000);
    EXPECT_EQ(o.store, "postgresql://qf@db/qf");
    EXPECT_EQ(o.tlsCert, "c.pem");
    EXPECT_EQ(o.tlsKey, "k.pem");
    EXPECT_EQ(o.maxBodyBytes, 1024u);
    EXPECT_DOUBLE_EQ(o.readTimeoutSeconds, 1.5);
    EXPECT_DOUBLE_EQ(o.requestTimeoutSeconds, 3);
    EXPECT_EQ(o.threads, 8);
    EXPECT_EQ(o.storeConnections, 2);
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.dataDir, "/srv/qf");
}

TEST(ServerCommandLineTest, OperatorCommandsAreRead) {
    // "screenAd=" sets an empty value, which is allowed; "bannerAd" with no equals sign is refused
    // in the table of bad command lines. The option after the positional arguments shows that the
    // two can be mixed.
    ServerOptions set = Parse({"adconf", "set", "1.0.0", "bannerAd=1", "screenAd=", "--store", "sqlite:s.db"});
    EXPECT_EQ(set.command, Command::AdConfSet);
    EXPECT_EQ(set.version, "1.0.0");
    // A vector of pairs, so the order given on the command line is compared too.
    const std::vector<std::pair<std::string, std::string>> values{{"bannerAd", "1"}, {"screenAd", ""}};
    EXPECT_EQ(set.adConfValues, values);
    EXPECT_EQ(Parse({"adconf", "get", "2.1"}).command, Command::AdConfGet);
    EXPECT_EQ(Parse({"adconf", "list"}).command, Command::AdConfList);
    EXPECT_EQ(Parse({"adconf", "delete", "2.1"}).version, "2.1");
    const ServerOptions report = Parse({"report", "--date", "2026-12-22", "--json"});
    EXPECT_EQ(report.command, Command::Report);
    EXPECT_EQ(report.date, "2026-12-22");
    EXPECT_TRUE(report.json);
    // --help after a command replaces that command: the result is Help and not Report.
    EXPECT_EQ(Parse({"report", "--help"}).command, Command::Help);
}

TEST(ServerCommandLineTest, BadCommandLinesSayWhatIsWrong) {
    // The arguments are the map's key, so a second entry with the same arguments would be dropped
    // without a word, and the cases run in sorted order. 70000 is over the highest port, 65535.
    // "::1:8740" is refused because an IPv6 host needs brackets to set it apart from the port.
    // "nan" is a value that common number parsers accept, so it needs a refusal of its own. The
    // version of 65 characters is one over the limit.
    const std::map<std::vector<std::string>, std::string> cases{
        {{"--listen", "8740"}, "--listen needs HOST:PORT"},
        {{"--listen", "127.0.0.1:70000"}, "--listen needs HOST:PORT"},
        {{"--listen", "::1:8740"}, "--listen needs HOST:PORT"},
        {{"--listen"}, "--listen needs HOST:PORT"},
        {{"--threads", "0"}, "--threads needs a number"},
        {{"--max-body", "ten"}, "--max-body needs a number of bytes"},
        {{"--read-timeout", "-1"}, "--read-timeout needs seconds"},
        {{"--request-timeout", "nan"}, "--request-timeout needs seconds"},
        {{"--tls-cert", "c.pem"}, "--tls-cert and --tls-key go together"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"launch"}, "unknown command 'launch'"},
        {{"serve", "now"}, "unexpected argument 'now'"},
        {{"adconf"}, "adconf needs set, get, list or delete"},
        {{"adconf", "set"}, "adconf set needs a VERSION"},
        {{"adconf", "get"}, "adconf get needs one VERSION"},
        {{"adconf", "list", "1.0"}, "adconf list takes no argument"},
        {{"adconf", "set", "1.0", "banner=1"}, "KEY one of bannerAd, screenAd, arenaActiveLevel, arenaTime, aiRevive"},
        {{"adconf", "set", "1.0", "bannerAd"}, "KEY one of"},
        {{"adconf", "set", "1.0", "bannerAd=1", "bannerAd=2"}, "names bannerAd twice"},
        {{"adconf", "set", std::string(65, 'v')}, "the VERSION must have 1 to 64 characters"},
        {{"report", "--listen", "127.0.0.1:1"}, "--listen is not an option of 'report'"},
        {{"adconf", "list", "--json"}, "--json is not an option of 'adconf'"},
    };
    for (const auto& [args, expected] : cases) {
        ServerOptions options;
        std::string error;
        // args[0] labels a failure, so each case needs at least one argument. An empty command
        // line would be valid anyway.
        EXPECT_FALSE(ServerCommandLine::Parse(args, options, error)) << args[0];
        // Only a part of the message is matched, so the text around it can change without breaking
        // the test.
        EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
    }
}

TEST(ServerCommandLineTest, TheUsageNamesEveryOption) {
    const std::string usage = ServerCommandLine::Usage();
    // The list is kept by hand: a new option has to be added here before its place in the usage
    // text is checked.
    for (const char* name : {"--listen", "--store", "--data-dir", "--tls-cert", "--tls-key", "--max-body",
                             "--read-timeout", "--request-timeout", "--threads", "--store-connections", "--quiet",
                             "--date", "--json", "adconf set", "report"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

TEST(ListenAddressTest, HostsAndPortsAreSplit) {
    std::string error;
    // Port 0 is accepted; in socket calls it asks the system to pick a free port.
    const auto v4 = ListenAddress::Parse("127.0.0.1:0", error);
    // ASSERT and not EXPECT, because the next lines dereference the result, which is not allowed
    // when it is empty.
    ASSERT_TRUE(v4);
    EXPECT_EQ(v4->host, "127.0.0.1");
    EXPECT_EQ(v4->port, 0);
    // The brackets only mark where the host ends, so they are not part of the parsed host.
    const auto v6 = ListenAddress::Parse("[::1]:8740", error);
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    EXPECT_EQ(v6->port, 8740);
    // Each text breaks one part: no host, no port, a port that is not a number, a bracket left
    // open, empty brackets, a negative port.
    for (const char* bad : {"", ":80", "host:", "host:x", "[::1:80", "[]:80", "host:-1"})
        EXPECT_FALSE(ListenAddress::Parse(bad, error)) << bad;
}

TEST(StoreUrlTest, SqliteAndPostgresUrlsAreRecognised) {
    std::string error;
    const auto sqlite = StoreUrl::Parse("sqlite:/var/lib/qf/server.db", error);
    ASSERT_TRUE(sqlite);
    EXPECT_EQ(sqlite->kind, StoreUrl::Kind::Sqlite);
    EXPECT_EQ(sqlite->sqlitePath, "/var/lib/qf/server.db");
    // Both scheme spellings give the same kind, and the URL is kept exactly as written, with its
    // query.
    for (const char* pg : {"postgresql://qf@db:5432/qf", "postgres://qf@/qf?host=/run/postgresql"}) {
        const auto url = StoreUrl::Parse(pg, error);
        ASSERT_TRUE(url) << pg;
        EXPECT_EQ(url->kind, StoreUrl::Kind::Postgres);
        EXPECT_EQ(url->url, pg);
    }
    EXPECT_FALSE(StoreUrl::Parse("sqlite:", error));
    // The refused URL holds a password, and an error text is likely to be shown or logged, so the
    // message must not repeat it.
    EXPECT_FALSE(StoreUrl::Parse("mysql://root:hunter2@db/qf", error));
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
}

TEST(StoreUrlTest, PasswordsNeverReachTheLog) {
    // A password can stand before the @ or in the password parameter; each is replaced by three
    // stars and the rest stays. The sqlite path also has a colon and an @, but it is a file name,
    // so it must come back unchanged.
    const std::map<std::string, std::string> cases{
        {"postgresql://qf:s3cret@db:5432/qf", "postgresql://qf:***@db:5432/qf"},
        {"postgresql://qf:s3cret@db/qf?sslmode=require", "postgresql://qf:***@db/qf?sslmode=require"},
        {"postgresql://qf@db/qf?password=s3cret&sslmode=require", "postgresql://qf@db/qf?password=***&sslmode=require"},
        {"postgresql://qf@db/qf", "postgresql://qf@db/qf"},
        {"sqlite:/tmp/a:b@c.db", "sqlite:/tmp/a:b@c.db"},
    };
    std::string error;
    for (const auto& [text, redacted] : cases) {
        const auto url = StoreUrl::Parse(text, error);
        ASSERT_TRUE(url) << text;
        EXPECT_EQ(url->Redacted(), redacted);
    }
}

TEST(EventLineTest, ExactlyTwentyFieldsMakeALine) {
    size_t count = 0;
    // 14 filled fields and six empty ones make 20. Empty fields at the end count, so a splitter
    // that dropped them would refuse this line.
    const auto line = EventLine::Parse("EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,", count);
    ASSERT_TRUE(line);
    EXPECT_EQ(count, 20u);
    EXPECT_EQ(line->event(), "EndGame");
    EXPECT_EQ(line->uid(), "u1");
    const std::array<std::string, 20> fields{"EndGame", "1.0.0", "1", "1", "0", "0", "u1", "0", "5", "20",
                                             "500", "1", "35", "12", "", "", "", "", "", ""};
    EXPECT_EQ(line->fields, fields);
    // The number of fields is the number of commas plus one: an empty text is one field, 18 commas
    // make 19 and 20 commas make 21.
    const std::map<std::string, size_t> wrong{{"", 1}, {"Start", 1}, {",,,,,,,,,,,,,,,,,,", 19},
                                               {",,,,,,,,,,,,,,,,,,,,", 21}, {"a,b", 2}};
    for (const auto& [text, fieldsSeen] : wrong) {
        EXPECT_FALSE(EventLine::Parse(text, count)) << text;
        // The count is set on failure too. The refusal sent to a client names the number of
        // fields, so this value has to be right for bad lines as well.
        EXPECT_EQ(count, fieldsSeen) << text;
    }
}

TEST(ReportDayTest, OnlyRealCalendarDaysAreAccepted) {
    // Days start at midnight UTC. The second day of 1970 begins one day after the epoch: 24 x 3600
    // x 1000 = 86400000 ms.
    EXPECT_EQ(ReportCommand::DayStartMs("1970-01-02"), 86400000);
    EXPECT_EQ(ReportCommand::DayStartMs("2024-02-29"), 1709164800000);
    // 2023 is not a leap year, so its February 29 is refused although the form is right. Months
    // and days need two digits, and nothing may follow the day.
    for (const char* bad : {"2023-02-29", "2026-13-01", "2026-1-1", "20261222", "2026-12-22x", "yesterday", ""})
        EXPECT_FALSE(ReportCommand::DayStartMs(bad)) << bad;
    // Today() has to give a text that DayStartMs accepts, since the report tests pass it to
    // --date.
    EXPECT_TRUE(ReportCommand::DayStartMs(ReportCommand::Today()));
}

TEST(ServerDataDirectoryTest, TheDirectoryFollowsTheOptionThenTheEnvironment) {
    // Makes a replacement for getenv from a map, so the test does not depend on the real
    // environment. A name that is not in the map gives nullptr, as an unset variable does. The
    // pointers point into the lambda's own copy of the map, so they are valid only as long as that
    // lambda lives.
    const auto env = [](std::map<std::string, std::string> vars) {
        return [vars](const char* name) -> const char* {
            const auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    };
    EXPECT_EQ(ServerDataDirectory::Resolve("/opt/qf", env({{"QUIVERFALL_SERVER_DATA_DIR", "/x"}})), "/opt/qf");
    // The server's own variable is used as it stands, while the XDG and HOME cases get a
    // quiverfall-server directory added.
    EXPECT_EQ(ServerDataDirectory::Resolve("", env({{"QUIVERFALL_SERVER_DATA_DIR", "/x"}, {"HOME", "/h"}})), "/x");
    EXPECT_EQ(ServerDataDirectory::Resolve("", env({{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}})), "/d/quiverfall-server");
    // A relative XDG_DATA_HOME is ignored and HOME is used instead.
    EXPECT_EQ(ServerDataDirectory::Resolve("", env({{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}})),
              "/h/.local/share/quiverfall-server");
    // A variable that is set but empty counts as unset.
    EXPECT_EQ(ServerDataDirectory::Resolve("", env({{"QUIVERFALL_SERVER_DATA_DIR", ""}, {"HOME", "/h"}})),
              "/h/.local/share/quiverfall-server");
    // With nothing to go by the result is empty, not a guess such as the current directory.
    EXPECT_EQ(ServerDataDirectory::Resolve("", env({})), "");
}

}  // namespace
}  // namespace qf::server
