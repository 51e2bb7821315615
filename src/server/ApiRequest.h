#pragma once
// The checks every endpoint makes on a request body: it is a JSON object, and the fields it
// needs are there with the right types. Each failure becomes a 400 reply naming the problem.
#include "server/ApiReply.h"
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace qf::server {

class ApiRequest {
public:
    // Parses `body`. Nullopt (and `error` set) unless it is a JSON object.
    static std::optional<ApiRequest> Parse(const std::string& body, ApiReply& error);

    // The string field `name`, 1 to `maxLength` bytes without NUL characters. Nullopt (and
    // `error` set) when it is missing, not a string, empty, too long or holds a NUL.
    std::optional<std::string> String(const char* name, size_t maxLength, ApiReply& error) const;
    // The integer field `name`; nullopt (and `error` set) when missing or not a whole number.
    std::optional<int64_t> Integer(const char* name, ApiReply& error) const;

private:
    explicit ApiRequest(nlohmann::json object) : object_(std::move(object)) {}
    nlohmann::json object_;
};

}  // namespace qf::server
