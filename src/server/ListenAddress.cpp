/*
 * Splits a HOST:PORT text into a host and a port number. The host is not looked up, and all
 * failures share one message that quotes the input.
 */
#include "server/ListenAddress.h"
#include <charconv>

namespace qf::server {

std::optional<ListenAddress> ListenAddress::Parse(const std::string& text, std::string& error) {
    const auto fail = [&] {
        error = "--listen needs HOST:PORT (e.g. 127.0.0.1:8740 or [::1]:8740), not '" + text + "'";
        return std::nullopt;
    };
    // The last colon separates the port, since an IPv6 host has colons itself: "[::1]:8740" splits
    // into "[::1]" and "8740".
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return fail();
    ListenAddress address;
    address.host = text.substr(0, colon);
    if (address.host.front() == '[') {
        if (address.host.size() < 3 || address.host.back() != ']') return fail();
        address.host = address.host.substr(1, address.host.size() - 2);
    } else if (address.host.find(':') != std::string::npos) {
        return fail();  // an IPv6 host without brackets
    }
    const std::string port = text.substr(colon + 1);
    const char* end = port.data() + port.size();
    const auto [ptr, ec] = std::from_chars(port.data(), end, address.port);
    // from_chars stops at the first non-digit, so `ptr != end` refuses "80x". It accepts a minus
    // sign, hence the check below 0. Port 0 passes.
    if (port.empty() || ec != std::errc() || ptr != end || address.port < 0 || address.port > 65535) return fail();
    return address;
}

}  // namespace qf::server
