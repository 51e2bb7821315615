/*
 * Holds the one process-wide analytics back end; SetCurrent destroys the previous one, so a
 * reference from Current() must not outlive that call.
 */
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsCapture.h"

namespace qf {
namespace {
std::unique_ptr<Analytics>& Slot() {
    static std::unique_ptr<Analytics> current;
    return current;
}
}  // namespace

Analytics& Analytics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<AnalyticsCapture>();
    return *slot;
}

void Analytics::SetCurrent(std::unique_ptr<Analytics> analytics) { Slot() = std::move(analytics); }

}  // namespace qf
