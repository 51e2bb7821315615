// The driver's "click": presses and releases the pointer on a widget named by "path" or "name",
// through the event system's own routing, so a hidden, covered or off-screen widget is refused
// just as a player's tap would miss it. The widget's listeners have run when the answer comes.
#include "engine/core/GameObject.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/ui/UIEvents.h"

namespace qf {
namespace {

Json Click(const Json& command, Driver&) {
    std::string error;
    GameObject* target = Driver::FindTarget(command, error);
    if (!target) return DriverReply::Error(error);
    const std::string path = target->transform()->Path();
    if (!UIEvents::Click(target, &error)) return DriverReply::Error(error);
    return DriverReply::Ok({{"clicked", path}});
}

}  // namespace

QF_DRIVER_COMMAND("click", Click);

}  // namespace qf
