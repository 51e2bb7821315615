#pragma once
// The wall clock in local time, injectable: the game reads Clock::Now(); tests and the driver set
// or advance it. Text form "yyyy-MM-dd HH:mm:ss".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

struct DateTime {
    // Seconds since 1970-01-01 00:00:00 in local wall time (no zone arithmetic needed by the game).
    int64_t seconds = 0;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // nullopt for text that is not "yyyy-MM-dd HH:mm:ss" (a date alone "yyyy-MM-dd" is accepted too)
    // or a year 0.
    static std::optional<DateTime> Parse(std::string_view text);
    // The times the text form can spell: years 1 to 9999.
    static constexpr DateTime Earliest() { return {-62135596800}; }  // 0001-01-01 00:00:00
    static constexpr DateTime Latest() { return {253402300799}; }    // 9999-12-31 23:59:59
    bool InCalendar() const { return seconds >= Earliest().seconds && seconds <= Latest().seconds; }
    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const;  // 0 = Sunday
    DateTime Date() const;  // midnight of the same day
    DateTime AddSeconds(int64_t s) const { return {seconds + s}; }
    DateTime AddDays(int64_t d) const { return {seconds + d * 86400}; }
    auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
    static DateTime Now();
    // Freezes the clock at `now` (it then moves only by Advance, or with real time after Release).
    // A time outside years 1 to 9999 is refused (false, the clock unchanged); so is an advance
    // that would leave them.
    static bool Set(const DateTime& now);
    static bool Advance(int64_t seconds);
    // Back to the system's local time.
    static void Release();
    static bool isFake();
};

}  // namespace qf
