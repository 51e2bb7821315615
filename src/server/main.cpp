// quiverfall-server: the game's online services (account, event log, ad configuration) and the
// operator's commands. `quiverfall-server --help` lists them; docs/server.md has the protocol.
#include "server/AdConfCommand.h"
#include "server/HttpService.h"
#include "server/ReportCommand.h"
#include "server/ServerCommandLine.h"
#include "server/ServerDataDirectory.h"
#include "server/ServerLog.h"
#include "server/ShutdownSignal.h"
#include "server/Store.h"
#include "server/StoreError.h"
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

using namespace qf::server;

namespace {

// The store URL from the options, the environment or the data directory; empty with `error`.
std::string StoreText(const ServerOptions& options, std::string& error) {
    // An explicit option wins over the environment, which wins over the data directory; no
    // directory is created unless both are absent.
    if (!options.store.empty()) return options.store;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("QUIVERFALL_SERVER_STORE"); env && *env) return env;
    const std::string dir = ServerDataDirectory::Resolve(options.dataDir, [](const char* n) { return std::getenv(n); });
    if (dir.empty()) {
        error = "no data directory: give --store, --data-dir or set HOME";
        return "";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error code is tested rather than the return value, which is false as well when the
    // directory already exists.
    if (ec) {
        error = "cannot create the data directory " + dir + ": " + ec.message();
        return "";
    }
    return "sqlite:" + (std::filesystem::path(dir) / ServerDataDirectory::kStoreFile).string();
}

// Blocks until the service stops and returns the exit code: 1 when the store cannot be opened or
// the address cannot be bound, 0 after an orderly stop. The store is declared before the service
// that refers to it, and so outlives it on every return path.
int Serve(const ServerOptions& options, const StoreUrl& url) {
    HttpServiceSettings settings;
    settings.host = options.listenHost;
    settings.port = options.listenPort;
    settings.tlsCert = options.tlsCert;
    settings.tlsKey = options.tlsKey;
    settings.maxBodyBytes = options.maxBodyBytes;
    // Whole milliseconds: 30 seconds become 30000, and the cast drops a remaining fraction.
    settings.readTimeout = std::chrono::milliseconds(static_cast<int64_t>(options.readTimeoutSeconds * 1000));
    settings.requestTimeout = std::chrono::milliseconds(static_cast<int64_t>(options.requestTimeoutSeconds * 1000));
    settings.threads = options.threads;
    settings.quiet = options.quiet;

    std::unique_ptr<Store> store;
    try {
        store = Store::Open(url, static_cast<size_t>(options.storeConnections));
    } catch (const StoreError& e) {
        ServerLog::Error(std::string("cannot open the store: ") + e.what());
        return 1;
    }
    HttpService service(*store, settings);
    std::string error;
    if (!service.Bind(error)) {
        ServerLog::Error(error);
        store->Close();
        return 1;
    }
    // Before the service starts its threads, so that only the watcher takes the stop signals.
    ShutdownSignal signals([&service](int signal) {
        ServerLog::Info(std::string(strsignal(signal)) + ": finishing " + std::to_string(service.requestsInFlight()) +
                        " requests in flight");
        // Makes the Run call below return; the store is closed there, not in this handler.
        service.Stop();
    });
    ServerLog::Info("listening on " + service.BaseUrl() + " (store " + store->description() + ")");
    service.Run();
    ServerLog::Info("stopped; closing the store");
    // Only after Run has returned, because a request that reaches a closed store gets a
    // StoreError.
    store->Close();
    ServerLog::Info("store closed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A client that hangs up while its reply is written must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    ServerOptions options;
    std::string error;
    // Exit code 2 stands for a bad command line or store setting, 1 for a failure while running.
    if (!ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "quiverfall-server: " << error << "\n" << ServerCommandLine::Usage();
        return 2;
    }
    if (options.command == ServerOptions::Command::Help) {
        std::cout << ServerCommandLine::Usage();
        return 0;
    }
    const std::string text = StoreText(options, error);
    // Empty is StoreText's failure mark. A bare "sqlite:" is not empty and is turned down by Parse
    // instead.
    if (text.empty()) {
        std::cerr << "quiverfall-server: " << error << "\n";
        return 2;
    }
    const auto url = StoreUrl::Parse(text, error);
    if (!url) {
        std::cerr << "quiverfall-server: " << error << "\n";
        return 2;
    }
    // Serve catches the StoreError of opening itself, to log it; the commands below print theirs
    // to the error stream.
    if (options.command == ServerOptions::Command::Serve) return Serve(options, *url);

    try {
        const auto store = Store::Open(*url, 1);
        // Help and Serve have returned by now, so whatever is not Report goes to AdConfCommand; a
        // new command needs its own branch here.
        const int code = options.command == ServerOptions::Command::Report
                             ? ReportCommand::Run(options, *store, std::cout, std::cerr)
                             : AdConfCommand::Run(options, *store, std::cout, std::cerr);
        store->Close();
        return code;
    } catch (const StoreError& e) {
        std::cerr << "quiverfall-server: the store failed: " << e.what() << "\n";
        return 1;
    }
}
