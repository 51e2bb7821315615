#pragma once
// The app-analytics service: events by name, optionally with one named integer parameter. Calls
// are fire-and-forget on the main thread. The process-wide back end is Analytics::Current(): the
// desktop build installs AnalyticsJsonLines, tests and headless runs an AnalyticsCapture.
#include <memory>
#include <string>

namespace qf {

class Analytics {
public:
    // The platform's standard event and parameter names.
    static constexpr const char* kEventAppOpen = "app_open";
    static constexpr const char* kParameterLevel = "level";

    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;

    // Never null: until a back end is installed, events are captured in memory.
    static Analytics& Current();
    static void SetCurrent(std::unique_ptr<Analytics> analytics);
};

}  // namespace qf
