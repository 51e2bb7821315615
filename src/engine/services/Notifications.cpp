/*
 * Holds the one process-wide notification back end; SetCurrent destroys the previous one, and
 * after SetCurrent(nullptr) the next Current() creates a new fake.
 */
#include "engine/services/Notifications.h"
#include "engine/services/NotificationsFake.h"

namespace qf {
namespace {
std::unique_ptr<Notifications>& Slot() {
    static std::unique_ptr<Notifications> current;
    return current;
}
}  // namespace

Notifications& Notifications::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NotificationsFake>();
    return *slot;
}

void Notifications::SetCurrent(std::unique_ptr<Notifications> notifications) { Slot() = std::move(notifications); }

}  // namespace qf
