#pragma once
// POST /minigame/spindleT: {"version":"1.0.0"} is answered with the ad configuration the operator
// set for that app version, e.g. {"bannerAd":"1","screenAd":"0"}; {} when there is none.
#include "server/ApiReply.h"
#include <string>

namespace qf::server {

class Store;

class AdConfEndpoint {
public:
    explicit AdConfEndpoint(Store& store) : store_(store) {}
    // Throws StoreError when the store fails.
    ApiReply Handle(const std::string& body);

    // App versions are at most this long, in requests and in the operator's command.
    static constexpr size_t kMaxVersionLength = 64;

private:
    Store& store_;
};

}  // namespace qf::server
