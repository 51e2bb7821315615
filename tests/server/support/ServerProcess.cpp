/*
 * Launches the server binary and learns its port by polling the log. The constructor ends when the
 * listening line is complete, when an error line appears or after 60 seconds, and only the first
 * case sets port_, which is what started() tests. WaitForLog polls the same log later on, while
 * Run starts a separate process for commands that finish by themselves.
 */
#include "support/ServerProcess.h"
#include <algorithm>
#include <cstdlib>
#include <thread>

namespace qf::test {

ServerProcess::ServerProcess(std::vector<std::string> args, const GameProcess::Environment& env) {
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    if (std::find(args.begin(), args.end(), "--listen") == args.end()) args.insert(args.end(), {"--listen", "127.0.0.1:0"});
    process_ = std::make_unique<GameProcess>(Program{QF_SERVER_BINARY}, args, env);
    // "listening on http://127.0.0.1:40123 (store ...)"; a failed start logs an error line instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string log = Log();
        if (const size_t at = log.find("listening on "); at != std::string::npos) {
            // 13 is the length of "listening on ", so start is the first character of the URL.
            const size_t start = at + 13;
            const size_t end = log.find(' ', start);
            // The space after the URL shows that the port has been written in full; a log read in
            // mid-line might end in 401 instead of 40123.
            if (end != std::string::npos) {
                const std::string url = log.substr(start, end - start);
                // The last colon is the one before the port, since "http:" holds one as well.
                port_ = std::atoi(url.substr(url.rfind(':') + 1).c_str());
                return;
            }
        }
        if (log.find(" error ") != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ServerProcess::WaitForLog(std::string_view fragment, std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The whole log is searched in every round, so a fragment logged before the call is found at
    // once.
    while (Log().find(fragment) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

GameProcess::Result ServerProcess::Run(const std::vector<std::string>& args, const GameProcess::Environment& env) {
    return GameProcess::Run(Program{QF_SERVER_BINARY}, args, "", env);
}

}  // namespace qf::test
