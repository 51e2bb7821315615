#pragma once
// The desktop analytics back end: appends each event as one JSON line to analytics.jsonl in the
// data directory, e.g. {"time":"2026-05-01 09:30:00","event":"StageBegin","params":{"level":7}}.
#include "engine/services/Analytics.h"
#include <fstream>
#include <string>

namespace qf {

class AnalyticsJsonLines : public Analytics {
public:
    explicit AnalyticsJsonLines(const std::string& dataDirectory);

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, int value) override;

    const std::string& path() const { return path_; }

private:
    void Append(const std::string& line);

    std::string path_;
    std::ofstream file_;
    bool reportedFailure_ = false;
};

}  // namespace qf
