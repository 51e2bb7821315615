/*
 * Prints the daily report of one UTC day. Run takes the day from --date or from Today, lets
 * DayStartMs check it and turn it into milliseconds, and asks the store for the span up to the
 * next midnight.
 */
#include "server/ReportCommand.h"
#include "server/Store.h"
#include <chrono>
#include <cstdio>
#include <ostream>

namespace qf::server {

std::optional<int64_t> ReportCommand::DayStartMs(const std::string& day) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // Exactly 3 conversions must succeed: a fourth would mean text after the day. The length test
    // turns away short forms such as "2026-1-2".
    if (day.size() != 10 || std::sscanf(day.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    const year_month_day date{year{y}, month{m}, std::chrono::day{d}};
    // Catches dates such as 2026-02-30, which scan well but are not in the calendar.
    if (!date.ok()) return std::nullopt;
    // For 2026-12-22 this is 20809 days * 86400000 = 1797897600000.
    return duration_cast<milliseconds>(sys_days{date}.time_since_epoch()).count();
}

std::string ReportCommand::Today() {
    using namespace std::chrono;
    const year_month_day date{floor<days>(system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

int ReportCommand::Run(const ServerOptions& options, Store& store, std::ostream& out, std::ostream& err) {
    const std::string day = options.date.empty() ? Today() : options.date;
    const auto start = DayStartMs(day);
    if (!start) {
        err << "quiverfall-server: --date needs a day YYYY-MM-DD, not '" << day << "'\n";
        return 2;
    }
    constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
    const DailyReport report = store.Report(day, *start, *start + kDayMs);
    out << (options.json ? report.ToJson() : report.ToText());
    return 0;
}

}  // namespace qf::server
