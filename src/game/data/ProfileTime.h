#pragma once
// Date-times of the saved profile: local wall time, stored as "yyyy-MM-dd HH:mm:ss". The unset
// value is year 1, January 1st, midnight.
#include "engine/core/Clock.h"
#include "engine/core/FieldVisitor.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

inline constexpr DateTime kUnsetDateTime{-62135596800LL};  // 0001-01-01 00:00:00

inline bool IsUnset(const DateTime& t) { return t.seconds == kUnsetDateTime.seconds; }

// Whole seconds between two instants, whichever comes first (a clock set back still counts).
inline int64_t ElapsedSeconds(const DateTime& a, const DateTime& b) {
    return a.seconds > b.seconds ? a.seconds - b.seconds : b.seconds - a.seconds;
}

// Same local year, month and day.
inline bool SameDay(const DateTime& a, const DateTime& b) { return a.Date() == b.Date(); }

inline std::string DateTimeText(const DateTime& t) { return t.ToString(); }
inline std::optional<DateTime> ParseDateTimeText(std::string_view text) { return DateTime::Parse(text); }

// "{0}:{1}": whole minutes (at least two digits), then seconds (two digits): 09:05, 125:00.
std::string MinutesSecondsText(int64_t seconds);
// "{0}:{1}:{2}": hours (at least two digits), minutes and seconds (two digits each): 23:59:59.
std::string HoursMinutesSecondsText(int64_t seconds);

// Date-time fields read and written by the field visitor as their stored text.
QF_DECLARE_FIELD_CODEC(DateTime);

}  // namespace qf
