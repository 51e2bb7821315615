// The driver's "urls" command: what the game asked the URL opener's fake to open.
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/services/UrlOpenerFake.h"

namespace qf {
namespace {

// {"cmd":"urls"}: the addresses handed to the URL opener's fake, in order.
Json Urls(const Json&, Driver&) {
    auto* fake = dynamic_cast<UrlOpenerFake*>(&UrlOpener::Current());
    if (!fake) return DriverReply::Error("the URL opener of this run records nothing (no fake)");
    return DriverReply::Ok({{"opened", fake->opened()}});
}

}  // namespace

QF_DRIVER_COMMAND("urls", Urls);

}  // namespace qf
