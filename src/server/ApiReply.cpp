#include "server/ApiReply.h"
#include <nlohmann/json.hpp>

namespace qf::server {

ApiReply ApiReply::Error(int status, const std::string& code, const std::string& message) {
    nlohmann::ordered_json body{{"error", code}, {"message", message}};
    // A message may quote client text that is not valid UTF-8; it is replaced, never thrown on.
    return {status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace qf::server
