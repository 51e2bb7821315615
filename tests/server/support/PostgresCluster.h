#pragma once
// A throw-away PostgreSQL cluster: initdb and pg_ctl (Debian's postgresql package, found under
// /usr/lib/postgresql/*/bin) make and start it in a fresh directory under /tmp, listening only on
// a Unix socket in that directory. PostgreSQL refuses to run as root, so when this process is
// root the cluster runs as the unprivileged user "nobody". Stopped and removed with the object.
//
//   PostgresCluster& pg = PostgresCluster::Shared();
//   ASSERT_TRUE(pg.ok()) << pg.error();
//   std::string url = pg.NewDatabase();   // postgresql:///qf_1?host=/tmp/qf-pg-ab12cd&user=qf
#include <mutex>
#include <vector>
#include <string>

namespace qf::test {

class PostgresCluster {
public:
    // `durable`: keep PostgreSQL's crash-safe defaults (fsync on), for benchmarks; tests run
    // without syncing to disk, which changes nothing they look at.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // One cluster for the whole process, started on first use.
    static PostgresCluster& Shared();

    bool ok() const { return running_; }
    // Why the cluster could not be made or started (with the tools' output).
    const std::string& error() const { return error_; }
    // Creates an empty database and returns its URL; "" (and error() set) on failure.
    std::string NewDatabase();
    // The URL of `database`; `password` goes into the URL when not empty (the cluster trusts
    // every local user, so any password is accepted).
    std::string Url(const std::string& database, const std::string& password = "") const;
    // Stops the cluster (cutting every connection) and starts it again, for tests of a store that
    // goes away. False with error() set when pg_ctl fails.
    bool Stop();
    bool Start();

private:
    // Runs a PostgreSQL tool as the cluster's user; false with error() set on failure.
    bool RunTool(const std::string& tool, const std::vector<std::string>& args);

    std::string dir_;
    std::string binDir_;
    bool running_ = false;
    std::string error_;
    std::mutex mutex_;
    int databases_ = 0;
};

}  // namespace qf::test
