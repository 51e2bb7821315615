// The desktop notification schedule (notifications.json) read back as at a launch, then due
// notifications shown at two times: a day after the first show and at the end of the calendar.
#include "engine/core/Clock.h"
#include "engine/services/NotificationsDesktop.h"
#include "support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    // A folder that does not exist: nothing is read at the start and nothing is ever written.
    NotificationsDesktop schedule("/nonexistent/quiverfall-fuzz", [](const LocalNotification&) {});
    schedule.LoadFrom(fuzz::Text(data, size));
    schedule.Poll(DateTime::FromParts(2026, 3, 11, 12, 0, 0));
    schedule.Poll(DateTime::Latest());
    return 0;
}
