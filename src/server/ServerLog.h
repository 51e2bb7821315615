#pragma once
// The server's log: one line per event on stderr, "2026-12-22T10:15:02.123Z error text". Lines
// from any thread; each line is written whole.
//
// Nothing logged here may carry a password, a body or a token: callers log what happened and
// where, and pass text that came from a client through Printable() first.
#include <string>
#include <string_view>

namespace qf::server {

class ServerLog {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // `text` with control characters replaced by '?' and cut to `limit` bytes, so that a client
    // cannot forge or flood log lines.
    static std::string Printable(std::string_view text, size_t limit = 200);
};

}  // namespace qf::server
