#pragma once
// The desktop analytics back end: appends each event as one JSON line to analytics.jsonl in the
// data directory, e.g. {"time":"2026-05-01 09:30:00","event":"StageBegin","params":{"level":7}}.
// The file is capped at `limitBytes`: past it, it becomes analytics.jsonl.1 and a new one starts
// (RotatingFile).
#include "engine/core/RotatingFile.h"
#include "engine/services/Analytics.h"
#include <string>

namespace qf {

class AnalyticsJsonLines : public Analytics {
public:
    explicit AnalyticsJsonLines(const std::string& dataDirectory, uint64_t limitBytes = RotatingFile::kDefaultLimitBytes);

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, int value) override;

    const std::string& path() const { return path_; }

private:
    void Append(const std::string& line);

    std::string path_;
    RotatingFile file_;
    bool reportedFailure_ = false;
};

}  // namespace qf
