/*
 * Creates, runs and removes a private PostgreSQL cluster by launching initdb and pg_ctl as child
 * processes, and makes databases in it through libpq. The constructor finds the programs, prepares
 * a directory, initialises and configures the cluster there and ends with Start. A step that fails
 * leaves its reason in error_ and running_ false, which is what ok() reports. The tools are
 * launched through RunTool, which switches to an unprivileged user when the process is root. Url
 * points at the directory that the configuration names as the socket directory, so the two must
 * stay in step.
 */
#include "support/PostgresCluster.h"
#include "support/GameProcess.h"
#include <libpq-fe.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qf::test {
namespace {

// This is the database role that initdb creates as superuser and that Url logs in with, not the
// system account the server runs under.
constexpr const char* kUser = "qf";

// The bin folder of the newest PostgreSQL under /usr/lib/postgresql; "" if there is none.
std::string FindBinDir() {
    // The major version comes first in the pair, so the maximum is taken by number: 16 beats 9,
    // while as text "9" would beat "16".
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    // With an error code passed in, a missing directory yields an empty loop instead of an
    // exception, and the function returns "".
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path initdb = entry.path() / "bin" / "initdb";
        if (!fs::exists(initdb, ec)) continue;
        found.emplace_back(std::atoi(entry.path().filename().c_str()), (entry.path() / "bin").string());
    }
    if (found.empty()) return "";
    return std::max_element(found.begin(), found.end())->second;
}

}  // namespace

PostgresCluster::PostgresCluster(bool durable) {
    binDir_ = FindBinDir();
    if (binDir_.empty()) {
        error_ = "PostgreSQL's server programs are not installed (no /usr/lib/postgresql/*/bin/initdb); "
                 "scripts/setup installs the postgresql package";
        return;
    }
    // Under /tmp, not the build tree: the cluster's user must reach it, and the socket's path
    // must stay short.
    std::string pattern = "/tmp/qf-pg-XXXXXX";
    // mkdtemp fills in the X's in place and creates the directory with access for its owner only.
    // dir_ is set only after it succeeds, so the destructor never tries to remove a directory that
    // was not made.
    if (!mkdtemp(pattern.data())) {
        error_ = "cannot make a directory under /tmp";
        return;
    }
    dir_ = pattern;
    // The directory belongs to root at this point, so without the chown the tools running as
    // nobody could not enter it.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error_ = "running as root, but the user 'nobody' is missing or cannot own " + dir_;
            return;
        }
    }
    const std::string data = dir_ + "/data";
    // Trust authentication asks for no password, and the C locale keeps text ordering independent
    // of the machine's settings.
    if (!RunTool("initdb", {"-D", data, "-U", kUser, "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"})) return;
    {
        // The lines are appended because PostgreSQL uses the last value given for a setting, so
        // they override what initdb wrote. The end of the block closes the file before Start lets
        // the server read it.
        std::ofstream conf(data + "/postgresql.conf", std::ios::app);
        conf << "\nlisten_addresses = ''\n"
             << "unix_socket_directories = '" << dir_ << "'\n"
             << "shared_buffers = 16MB\n"
             << "max_connections = 100\n";
        if (!durable) conf << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
        if (!conf) {
            error_ = "cannot write " + data + "/postgresql.conf";
            return;
        }
    }
    Start();
}

bool PostgresCluster::Start() {
    // With -w, pg_ctl returns only once the server is up or 120 seconds have passed, so callers
    // can connect right after a true result.
    if (!RunTool("pg_ctl", {"-D", dir_ + "/data", "-l", dir_ + "/server.log", "-w", "-t", "120", "-s", "start"})) {
        std::ifstream log(dir_ + "/server.log");
        // RunTool has already stored pg_ctl's output in error_; the server log is appended because
        // it usually holds the actual cause.
        error_ += "\nserver log:\n" + std::string(std::istreambuf_iterator<char>(log), {});
        return false;
    }
    running_ = true;
    return true;
}

bool PostgresCluster::Stop() {
    // "fast": the clients' connections are cut at once, and what was committed stays.
    if (!RunTool("pg_ctl", {"-D", dir_ + "/data", "-m", "fast", "-w", "-s", "stop"})) return false;
    // The flag is cleared only after pg_ctl succeeds, so after a failed stop the destructor still
    // tries to shut the server down.
    running_ = false;
    return true;
}

PostgresCluster::~PostgresCluster() {
    // An immediate stop skips the orderly shutdown, which is pointless for data about to be
    // deleted. It has to come before the directory is removed.
    if (running_) RunTool("pg_ctl", {"-D", dir_ + "/data", "-m", "immediate", "-w", "-s", "stop"});
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

PostgresCluster& PostgresCluster::Shared() {
    // A function-local static is constructed once even when several threads call at the same time,
    // and is destroyed at normal process exit, which stops the server.
    static PostgresCluster cluster;
    return cluster;
}

bool PostgresCluster::RunTool(const std::string& tool, const std::vector<std::string>& args) {
    // env -C: the tools start in the cluster's directory, which the cluster's user can enter.
    std::vector<std::string> command;
    std::string program = "/usr/bin/env";
    // As root the command becomes setpriv --reuid=N --regid=N --clear-groups /usr/bin/env -C DIR
    // BIN/initdb and so on; otherwise env is started directly with the same tail.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return error_ = "no user 'nobody' to run PostgreSQL as", false;
        program = "/usr/bin/setpriv";
        command = {"--reuid=" + std::to_string(nobody->pw_uid), "--regid=" + std::to_string(nobody->pw_gid),
                   "--clear-groups", "/usr/bin/env"};
    }
    command.insert(command.end(), {"-C", dir_, binDir_ + "/" + tool});
    command.insert(command.end(), args.begin(), args.end());
    const GameProcess::Result result = GameProcess::Run(Program{program}, command);
    if (result.exitCode == 0) return true;
    error_ = tool + " failed (exit " + std::to_string(result.exitCode) + "):\n" + result.out + result.err;
    return false;
}

std::string PostgresCluster::Url(const std::string& database, const std::string& password) const {
    std::string url = "postgresql://" + std::string(kUser);
    if (!password.empty()) url += ":" + password;
    return url + "@/" + database + "?host=" + dir_;
}

std::string PostgresCluster::NewDatabase() {
    // The lock keeps concurrent callers from getting the same number or writing error_ at once.
    // The number advances even if the creation fails, so a name is not tried twice.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_) return "";
    const std::string name = "qf_" + std::to_string(++databases_);
    // A database can only be created from a connection to an existing one, and initdb always makes
    // the one called postgres.
    PGconn* conn = PQconnectdb(Url("postgres").c_str());
    bool made = false;
    if (conn && PQstatus(conn) == CONNECTION_OK) {
        // The name is ours (qf_ and a number), never outside input.
        PGresult* result = PQexec(conn, ("CREATE DATABASE " + name).c_str());
        made = result && PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!made) error_ = std::string("CREATE DATABASE failed: ") + PQerrorMessage(conn);
        PQclear(result);
    } else {
        error_ = std::string("cannot connect to the test cluster: ") + (conn ? PQerrorMessage(conn) : "no memory");
    }
    // libpq requires PQfinish after a failed connection too. The error texts are copied before it
    // because they belong to the connection.
    PQfinish(conn);
    return made ? Url(name) : "";
}

}  // namespace qf::test
