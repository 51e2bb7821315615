#pragma once
// An analytics back end that keeps every event in memory, for tests and headless runs.
#include "engine/services/Analytics.h"
#include <string>
#include <vector>

namespace qf {

struct AnalyticsEvent {
    std::string name;
    bool hasParameter = false;
    std::string parameter;
    int value = 0;
};

class AnalyticsCapture : public Analytics {
public:
    void LogEvent(const std::string& name) override { events.push_back({name, false, {}, 0}); }
    void LogEvent(const std::string& name, const std::string& parameter, int value) override {
        events.push_back({name, true, parameter, value});
    }

    std::vector<AnalyticsEvent> events;
};

}  // namespace qf
