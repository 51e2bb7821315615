#pragma once
// The real quiverfall-server as a child process on a free loopback port. The constructor waits
// for its "listening on" log line and reads the port from it; the log (stderr) stays readable.
//
//   ServerProcess server({"--store", "sqlite:" + dir / "s.db"});
//   ASSERT_TRUE(server.started()) << server.Log();
//   httplib::Client client("127.0.0.1", server.port());
#include "support/GameProcess.h"
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf::test {

class ServerProcess {
public:
    // Adds "--listen 127.0.0.1:0" unless `args` names an address.
    explicit ServerProcess(std::vector<std::string> args, const GameProcess::Environment& env = {});

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // Everything the server has logged so far.
    std::string Log() const { return process_->ErrorOutput(); }
    // Waits until the log holds `fragment`.
    bool WaitForLog(std::string_view fragment, std::chrono::seconds limit = std::chrono::seconds(60)) const;
    bool Signal(int signal) { return process_->Signal(signal); }
    // Waits for the exit and returns its code (-1 after the process had to be killed).
    int Wait() { return process_->Wait(); }

    // Runs an operator command (adconf, report) to its end.
    static GameProcess::Result Run(const std::vector<std::string>& args, const GameProcess::Environment& env = {});

private:
    std::unique_ptr<GameProcess> process_;
    int port_ = 0;
};

}  // namespace qf::test
