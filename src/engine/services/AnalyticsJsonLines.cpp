/*
 * Turns each event into one line of JSON stamped with the current time and hands it to the
 * rotating file opened in the constructor.
 */
#include "engine/services/AnalyticsJsonLines.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace qf {

AnalyticsJsonLines::AnalyticsJsonLines(const std::string& dataDirectory, uint64_t limitBytes)
    : path_(dataDirectory + "/analytics.jsonl") {
    file_.Open(path_, limitBytes);
}

void AnalyticsJsonLines::LogEvent(const std::string& name) {
    nlohmann::json line = {{"time", Clock::Now().ToString()}, {"event", name}};
    // Indent -1 keeps the event on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsJsonLines::LogEvent(const std::string& name, const std::string& parameter, int value) {
    // The doubled braces make params an object, {"level":7}; single ones would give the array
    // ["level",7].
    nlohmann::json line = {{"time", Clock::Now().ToString()}, {"event", name}, {"params", {{parameter, value}}}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsJsonLines::Append(const std::string& line) {
    if (file_.Append(line + '\n')) return;
    // Logged once per object, since the flag is not cleared again.
    if (!reportedFailure_) Log::Error("analytics: cannot write " + path_ + "; events are dropped");
    reportedFailure_ = true;
}

}  // namespace qf
