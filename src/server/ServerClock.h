#pragma once
// The time stored with each user, login and event line: milliseconds since 1970-01-01 UTC.
#include <chrono>
#include <cstdint>

namespace qf::server {

class ServerClock {
public:
    static int64_t NowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

}  // namespace qf::server
