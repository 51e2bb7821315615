#pragma once
// POST /archery/android/log: {"log":"<one event line>"}. The line must have exactly 20
// comma-separated fields; it is stored field by field with the time it was received.
#include "server/ApiReply.h"
#include <string>

namespace qf::server {

class Store;

class EventLogEndpoint {
public:
    explicit EventLogEndpoint(Store& store) : store_(store) {}
    // Throws StoreError when the store fails.
    ApiReply Handle(const std::string& body);

private:
    Store& store_;
};

}  // namespace qf::server
