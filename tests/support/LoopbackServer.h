#pragma once
// An HTTP (or HTTPS) server on 127.0.0.1 and a free port, answering on its own threads for the
// life of the object.
#include <httplib.h>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace qf::test {

class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {}
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return *server_; }
    // Binds (the socket accepts connections from here on) and starts answering. False on failure.
    bool Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        return WaitUntilRunning();
    }
    void Stop() {
        if (thread_.joinable()) {
            // httplib's stop() does nothing before its loop has begun; the loop would then run on
            // and the join never return (seen when a test ends quickly on a busy machine).
            WaitUntilRunning();
            server_->stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    bool WaitUntilRunning() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!server_->is_running()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace qf::test
