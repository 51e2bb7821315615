#pragma once
// SIGTERM and SIGINT ask the server to stop. The constructor blocks both signals in the calling
// thread, and so in every thread it starts afterwards (create it first); a watcher thread takes
// them and calls `onStop` once. A second signal ends the process at once.
#include <atomic>
#include <functional>
#include <thread>

namespace qf::server {

class ShutdownSignal {
public:
    explicit ShutdownSignal(std::function<void(int signal)> onStop);
    ~ShutdownSignal();
    ShutdownSignal(const ShutdownSignal&) = delete;
    ShutdownSignal& operator=(const ShutdownSignal&) = delete;

private:
    std::function<void(int)> onStop_;
    std::atomic<bool> done_{false};
    std::thread watcher_;
};

}  // namespace qf::server
