#include "StopSignal.h"
#include <csignal>

namespace qf {
namespace {

volatile std::sig_atomic_t g_requested = 0;
void OnSignal(int) { g_requested = 1; }

}  // namespace

void StopSignal::Install() {
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read of stdin returns, so the driver stops
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignal::requested() { return g_requested != 0; }

}  // namespace qf
