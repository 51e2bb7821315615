/*
 * Formats countdown texts and converts date-time fields to and from their stored text for the
 * field visitor.
 */
#include "game/data/ProfileTime.h"
#include <nlohmann/json.hpp>
#include <cstdio>

namespace qf {

std::string MinutesSecondsText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // The width of 2 is a minimum and minutes don't roll over into hours: 7500 seconds give
    // "125:00".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

std::string HoursMinutesSecondsText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[40];
    // Hours don't roll over into days: 90061 seconds give "25:01:01".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace qf

namespace qf {

// Date-time fields are read and written by the field visitor as their stored text.
void FieldCodec<DateTime>::Write(const DateTime& t, Json& out, FieldContext&) { out = t.ToString(); }

bool FieldCodec<DateTime>::Read(const Json& in, DateTime& t, FieldContext&, std::string& error) {
    // The type is checked first because get<std::string>() throws on a value that is not a string.
    std::optional<DateTime> parsed = in.is_string() ? DateTime::Parse(in.get<std::string>()) : std::nullopt;
    if (!parsed) {
        error = "expected a date-time text \"yyyy-MM-dd HH:mm:ss\"";
        // Leaves `t` as it was.
        return false;
    }
    t = *parsed;
    return true;
}

}  // namespace qf
