/*
 * Converts between a count of seconds and calendar fields, and supplies the current time from the
 * system or from a frozen value. DateTime stores seconds alone; each field is worked out from them
 * on request, with divisions that round down so that times before 1970 come out right. Clock::Set
 * and Advance switch to the frozen value, and Release switches back. The frozen state is shared by
 * the whole process and has no lock.
 */
#include "engine/core/Clock.h"
#include <cstdio>
#include <ctime>

namespace qf {
namespace {
bool g_fake = false;
int64_t g_fakeSeconds = 0;

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // lets one formula give the day of the year.
    y -= m <= 2;
    // An era is 400 years or 146097 days, after which the calendar repeats. Subtracting 399 first
    // makes the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil. For z = 0 the era is 4, the year of the era 369 and the day of the
// year 306, counted from March; that is January 1 of 1969 + 1 = 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Plain division rounds toward zero, which would put -1 second on day 0; here it falls on day -1,
// and hour() gives 23. The divisor b must be positive.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}
}  // namespace

// Does not check ranges: a day past the end of its month runs on into the next one, which Parse
// relies on.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    return {DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
            minute * 60 + second};
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    // The order matters: the length is tested before single characters are read, and Digits checks
    // its own bounds.
    if (!Digits(t, 0, 4, y) || t.size() < 10 || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
        !Digits(t, 8, 2, d))
        return std::nullopt;
    if (t.size() != 10) {
        if (t.size() != 19 || t[10] != ' ' || !Digits(t, 11, 2, h) || t[13] != ':' || !Digits(t, 14, 2, mi) ||
            t[16] != ':' || !Digits(t, 17, 2, s))
            return std::nullopt;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const DateTime dt = FromParts(y, mo, d, h, mi, s);
    // February 30 of 2026 comes back as March 2, so the day differs from the one given.
    if (dt.day() != d) return std::nullopt;  // 2026-02-30 and the like
    return dt;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return buf;
}

int DateTime::year() const { int y, m, d; CivilFromDays(FloorDiv(seconds, 86400), y, m, d); return y; }
int DateTime::month() const { int y, m, d; CivilFromDays(FloorDiv(seconds, 86400), y, m, d); return m; }
int DateTime::day() const { int y, m, d; CivilFromDays(FloorDiv(seconds, 86400), y, m, d); return d; }
int DateTime::hour() const { return static_cast<int>((seconds - FloorDiv(seconds, 86400) * 86400) / 3600); }
int DateTime::minute() const { return static_cast<int>((seconds - FloorDiv(seconds, 3600) * 3600) / 60); }
int DateTime::second() const { return static_cast<int>(seconds - FloorDiv(seconds, 60) * 60); }
int DateTime::dayOfWeek() const {
    const int64_t days = FloorDiv(seconds, 86400);
    // The remainder can be negative before 1970, hence the added 7: day -1 gives (-1 + 7 + 4) % 7
    // = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}
DateTime DateTime::Date() const { return {FloorDiv(seconds, 86400) * 86400}; }

DateTime Clock::Now() {
    if (g_fake) return {g_fakeSeconds};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

bool Clock::Set(const DateTime& now) {
    if (!now.InCalendar()) return false;
    g_fake = true;
    g_fakeSeconds = now.seconds;
    return true;
}

// Starts from Now, so advancing a running clock also freezes it, at the real time plus `seconds`.
// Negative values move it back.
bool Clock::Advance(int64_t seconds) {
    const DateTime from = Now();
    // Both ends of the calendar are far inside the 64-bit range: compare before adding.
    if (seconds > DateTime::Latest().seconds - from.seconds || seconds < DateTime::Earliest().seconds - from.seconds)
        return false;
    return Set(from.AddSeconds(seconds));
}

void Clock::Release() { g_fake = false; }
bool Clock::isFake() { return g_fake; }

}  // namespace qf
