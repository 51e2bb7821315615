/*
 * Writes log lines to stderr. Info, Warning and Error hand their level to Write, which puts a UTC
 * timestamp in front, builds the whole line and sends it out under one mutex, so that lines from
 * different threads do not mix.
 */
#include "server/ServerLog.h"
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace qf::server {
namespace {

std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void Write(const char* level, std::string_view text) {
    std::string line = Timestamp();
    line += ' ';
    line += level;
    line += ' ';
    line += text;
    line += '\n';
    std::lock_guard<std::mutex> lock(LogMutex());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ServerLog::Info(std::string_view text) { Write("info", text); }
void ServerLog::Warning(std::string_view text) { Write("warning", text); }
void ServerLog::Error(std::string_view text) { Write("error", text); }

std::string ServerLog::Printable(std::string_view text, size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit));
    for (const char c : text.substr(0, limit)) {
        // Without the cast, bytes from 0x80 up could be negative and count as control characters;
        // this way the bytes of UTF-8 letters pass through.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    // The dots come on top of `limit`: 250 bytes at a limit of 200 give 203.
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace qf::server
