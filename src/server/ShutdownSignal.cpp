/*
 * Blocks the stop signals and has a watcher thread collect them with sigtimedwait, so the callback
 * runs as ordinary code in that thread and not inside a signal handler, where few calls are
 * allowed.
 */
#include "server/ShutdownSignal.h"
#include "server/ServerLog.h"
#include <csignal>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace qf::server {
namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

ShutdownSignal::ShutdownSignal(std::function<void(int)> onStop) : onStop_(std::move(onStop)) {
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, set] {
        bool stopping = false;
        while (!done_) {
            // A short wait, so that the destructor's request to end is seen soon.
            const timespec wait{0, 100 * 1000 * 1000};
            const int signal = sigtimedwait(&set, nullptr, &wait);
            // A timeout or an interrupted wait gives -1; the loop then looks at done_ again.
            if (signal <= 0) continue;
            if (stopping) {
                ServerLog::Warning(std::string("second ") + strsignal(signal) + ": exiting without finishing");
                _exit(1);
            }
            stopping = true;
            // This runs on the watcher itself, so a second signal is noticed only after the
            // callback returns.
            onStop_(signal);
        }
    });
}

ShutdownSignal::~ShutdownSignal() {
    done_ = true;
    watcher_.join();
}

}  // namespace qf::server
