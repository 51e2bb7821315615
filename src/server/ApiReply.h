#pragma once
// What an endpoint answers: an HTTP status and a JSON body. Errors carry
// {"error":"<code>","message":"<what was wrong>"}; the codes are listed in docs/server.md.
#include <string>

namespace qf::server {

struct ApiReply {
    int status = 200;
    std::string body;  // JSON text

    static ApiReply Ok(std::string jsonBody) { return {200, std::move(jsonBody)}; }
    static ApiReply Error(int status, const std::string& code, const std::string& message);
    bool ok() const { return status >= 200 && status < 300; }
};

}  // namespace qf::server
