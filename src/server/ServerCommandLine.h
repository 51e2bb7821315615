#pragma once
// The quiverfall-server program's command line. Parsing never exits or throws: it says what to do.
//
//   quiverfall-server [serve] [options]                 run the server
//   quiverfall-server adconf set VERSION KEY=VALUE...   set the ad configuration of an app version
//   quiverfall-server adconf get VERSION | list | delete VERSION
//   quiverfall-server report [--date YYYY-MM-DD] [--json]
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qf::server {

struct ServerOptions {
    enum class Command { Serve, AdConfSet, AdConfGet, AdConfList, AdConfDelete, Report, Help };
    Command command = Command::Serve;

    // Every command.
    std::string store;    // store URL; empty: $QUIVERFALL_SERVER_STORE, else the data directory's file
    std::string dataDir;  // empty: the usual data directory

    // serve
    std::string listenHost = "127.0.0.1";
    int listenPort = 8740;           // 0: any free port (the log line says which)
    std::string tlsCert, tlsKey;     // PEM files; both set: HTTPS
    size_t maxBodyBytes = 64 * 1024;
    double readTimeoutSeconds = 5;      // the longest silence while a request arrives
    double requestTimeoutSeconds = 10;  // a request body must arrive within this
    int threads = 64;                   // requests served at once (one per open connection)
    int storeConnections = 8;
    bool quiet = false;                 // no log line for requests that succeed

    // adconf
    std::string version;
    std::vector<std::pair<std::string, std::string>> adConfValues;  // KEY=VALUE in order

    // report
    std::string date;  // YYYY-MM-DD; empty: today (UTC)
    bool json = false;
};

class ServerCommandLine {
public:
    // False with an error text for a bad command line.
    static bool Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error);
    static std::string Usage();
};

}  // namespace qf::server
