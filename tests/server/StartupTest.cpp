// How the server starts and refuses to start: the default store in the data directory, the store
// URL from the environment, bad command lines, an unusable store or address, and no password in
// the log.
#include "support/PostgresCluster.h"
#include "support/RawConnection.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

TEST(ServerStartupTest, WithoutAStoreUrlTheStoreIsAFileInTheDataDirectory) {
    TempDir dir;
    {
        // No --store is passed and the store variable carries no value, which leaves the data
        // directory as the only hint. ServerProcess still adds --listen with port 0.
        ServerProcess server({}, {{"QUIVERFALL_SERVER_DATA_DIR", dir / "data"}, {"QUIVERFALL_SERVER_STORE", std::nullopt}});
        ASSERT_TRUE(server.started()) << server.Log();
        EXPECT_NE(server.Log().find("(store sqlite:" + (dir / "data/quiverfall-server.db") + ")"), std::string::npos)
            << server.Log();
        server.Signal(SIGTERM);
        // The wait makes sure the server is gone before the report below works on the same data
        // directory.
        EXPECT_EQ(server.Wait(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "data/quiverfall-server.db"));
    // The operator command gets the data directory but no store URL, so it has to settle on a
    // store by itself, as the server did.
    const auto report = ServerProcess::Run({"report", "--data-dir", dir / "data"}, {{"QUIVERFALL_SERVER_STORE", std::nullopt}});
    EXPECT_EQ(report.exitCode, 0) << report.err;
    // The environment's store URL stands in for --store.
    const auto fromEnv = ServerProcess::Run({"adconf", "set", "1.0.0", "bannerAd=1"},
                                            {{"QUIVERFALL_SERVER_STORE", "sqlite:" + (dir / "env.db")}});
    EXPECT_EQ(fromEnv.exitCode, 0) << fromEnv.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "env.db"));
}

TEST(ServerStartupTest, BadCommandLinesPrintTheUsageAndExit2) {
    // The cases are an address without a port, an unknown option, a store scheme that is not
    // supported and a subcommand without its arguments. Run passes them on unchanged and waits for
    // the exit, whereas the ServerProcess constructor would add --listen where it is absent.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--listen", "nowhere"}, {"--fast"}, {"--store", "mysql://db/qf"}, {"adconf", "set"}}) {
        const auto result = ServerProcess::Run(args);
        EXPECT_EQ(result.exitCode, 2) << args[0];
        EXPECT_NE(result.err.find("quiverfall-server: "), std::string::npos) << result.err;
    }
    const auto help = ServerProcess::Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--listen HOST:PORT"), std::string::npos) << help.out;
}

TEST(ServerStartupTest, AStoreOrAnAddressThatCannotBeUsedStopsTheStartWithExit1) {
    TempDir dir;
    // The file exists and can be read, but its content does not start with the SQLite header, so
    // opening it fails differently from a missing path.
    dir.Write("not-a-db", std::string(4096, 'x'));
    // Each case pairs the arguments with a fragment the log must hold. In the last one the host
    // parameter is a path, which libpq takes as the directory of a Unix socket.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--store", "sqlite:" + (dir / "missing/dir/s.db")}, "cannot open the store: cannot open the SQLite file"},
        {{"--store", "sqlite:" + (dir / "not-a-db")}, "cannot open the store"},
        {{"--store", "postgresql://qf@/qf?host=" + (dir / "no-such-socket-dir")}, "cannot connect to PostgreSQL"},
    };
    for (const auto& [args, message] : cases) {
        ServerProcess server(args);
        // The constructor returns without a port once an error line shows up in the log, so a
        // failed start is noticed without waiting out its 60 seconds.
        EXPECT_FALSE(server.started());
        EXPECT_EQ(server.Wait(), 1) << server.Log();
        EXPECT_NE(server.Log().find(message), std::string::npos) << server.Log();
    }
    // The file that is not a database is left as it was.
    EXPECT_EQ(dir.Read("not-a-db"), std::string(4096, 'x'));

    ServerProcess first({"--store", "sqlite:" + (dir / "s.db")});
    ASSERT_TRUE(first.started()) << first.Log();
    // The explicit address keeps the constructor from adding port 0, so the second server asks for
    // the port the first still holds. Both name the same store file, and the message expected
    // below shows that it is the address that stops the second one.
    ServerProcess second({"--store", "sqlite:" + (dir / "s.db"), "--listen", "127.0.0.1:" + std::to_string(first.port())});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Log().find("cannot listen on 127.0.0.1:" + std::to_string(first.port())), std::string::npos)
        << second.Log();
}

TEST(ServerStartupTest, AStorePasswordIsNeverLogged) {
    PostgresCluster& cluster = PostgresCluster::Shared();
    ASSERT_TRUE(cluster.ok()) << cluster.error();
    const std::string url = cluster.NewDatabase();
    ASSERT_FALSE(url.empty()) << cluster.error();
    // The test cluster trusts local users, so the password is accepted whatever it is.
    const std::string database = url.substr(url.find("@/") + 2, url.find('?') - url.find("@/") - 2);
    ServerProcess server({"--store", cluster.Url(database, "pa55word-xyzzy")});
    ASSERT_TRUE(server.started()) << server.Log();
    // The user name stays readable and three asterisks stand where the password was.
    EXPECT_NE(server.Log().find("(store postgresql://qf:***@/"), std::string::npos) << server.Log();
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
    // The log is searched after the exit, so lines written during the shutdown are covered too.
    EXPECT_EQ(server.Log().find("pa55word-xyzzy"), std::string::npos) << server.Log();
}

}  // namespace
}  // namespace qf::test
