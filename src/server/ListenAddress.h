#pragma once
// The --listen address: "HOST:PORT", with an IPv6 host in brackets ("[::1]:8740").
#include <optional>
#include <string>

namespace qf::server {

struct ListenAddress {
    std::string host;
    int port = 0;

    // Nullopt with `error` set unless the text is HOST:PORT with PORT from 0 to 65535.
    static std::optional<ListenAddress> Parse(const std::string& text, std::string& error);
};

}  // namespace qf::server
