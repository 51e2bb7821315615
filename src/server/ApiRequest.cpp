/*
 * Turns a raw request body into a checked JSON object and hands out its fields one by one. Parse
 * builds the instance, as the constructor is private; String and Integer then read from it without
 * changing it. A failing check puts a 400 reply into the caller's `error` and returns nullopt, so
 * an endpoint can return `error` at once. On success `error` is left as it was.
 */
#include "server/ApiRequest.h"

namespace qf::server {

std::optional<ApiRequest> ApiRequest::Parse(const std::string& body, ApiReply& error) {
    // The `false` turns off exceptions: unreadable text gives a discarded value, tested next.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        error = ApiReply::Error(400, "malformed_json", "the request body is not JSON text (in UTF-8)");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = ApiReply::Error(400, "not_an_object", "the request body must be a JSON object");
        return std::nullopt;
    }
    return ApiRequest(std::move(parsed));
}

std::optional<std::string> ApiRequest::String(const char* name, size_t maxLength, ApiReply& error) const {
    const auto it = object_.find(name);
    if (it == object_.end()) {
        error = ApiReply::Error(400, "missing_field", std::string("the request has no \"") + name + "\"");
        return std::nullopt;
    }
    if (!it->is_string()) {
        error = ApiReply::Error(400, "wrong_type", std::string("\"") + name + "\" must be a string");
        return std::nullopt;
    }
    std::string value = it->get<std::string>();
    // size() counts bytes, not characters: "é" in UTF-8 uses two of `maxLength`.
    if (value.empty() || value.size() > maxLength) {
        error = ApiReply::Error(400, "bad_value", std::string("\"") + name + "\" must have 1 to " +
                                                      std::to_string(maxLength) + " bytes");
        return std::nullopt;
    }
    // JSON can carry a NUL as an escape, and std::string keeps it.
    if (value.find('\0') != std::string::npos) {
        error = ApiReply::Error(400, "bad_value", std::string("\"") + name + "\" holds a NUL character");
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> ApiRequest::Integer(const char* name, ApiReply& error) const {
    const auto it = object_.find(name);
    if (it == object_.end()) {
        error = ApiReply::Error(400, "missing_field", std::string("the request has no \"") + name + "\"");
        return std::nullopt;
    }
    // This must precede the conversion: 9223372036854775808 fits uint64_t but would turn negative
    // as int64_t.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        error = ApiReply::Error(400, "bad_value", std::string("\"") + name + "\" is out of range");
        return std::nullopt;
    }
    // 5.0 is refused here too, as the parser stores it as a floating-point number.
    if (!it->is_number_integer()) {
        error = ApiReply::Error(400, "wrong_type", std::string("\"") + name + "\" must be a whole number");
        return std::nullopt;
    }
    return it->get<int64_t>();
}

}  // namespace qf::server
