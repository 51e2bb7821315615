#pragma once
// Waits for something another thread does. The limit only stops a broken test from hanging; no
// test depends on how fast the other thread is.
#include <chrono>
#include <functional>
#include <thread>

namespace qf::test {

inline bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace qf::test
