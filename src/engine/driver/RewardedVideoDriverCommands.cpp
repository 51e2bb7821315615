// The driver's "ads" command: reads the rewarded-video fake and steers it. Availability can be set
// and the service's events delivered one by one, in any order.
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "engine/services/RewardedVideoFake.h"

namespace qf {
namespace {

Json State(const RewardedVideoFake& fake) {
    Json shows = Json::array();
    for (const std::string& s : fake.shows()) shows.push_back(s);
    return {{"available", fake.IsRewardedVideoAvailable()},
            {"appKey", fake.appKey()},
            {"initialised", fake.initCount() > 0},
            {"shows", shows.size()},
            {"listeners", RewardedVideo::listenerCount()}};
}

// {"cmd":"ads"} reads; "available": true|false sets the availability (a change is reported to the
// game); "event": "opened" (or "events": [...]) delivers events in that order; "error" is the text
// of a "failed" event.
Json Ads(const Json& command, Driver&) {
    auto* fake = dynamic_cast<RewardedVideoFake*>(&RewardedVideo::Current());
    if (!fake) return DriverReply::Error("the rewarded-video service of this run cannot be steered (no fake)");

    std::vector<RewardedVideoEvent> events;
    auto addEvent = [&](const Json& name, std::string& error) {
        RewardedVideoEvent e;
        if (!name.is_string() || !ParseRewardedVideoEvent(name.get<std::string>(), e)) {
            error = "unknown ad event " + name.dump() +
                    " (opened, started, ended, rewarded, closed, failed, clicked, availability)";
            return false;
        }
        events.push_back(e);
        return true;
    };
    std::string error;
    if (auto e = command.find("event"); e != command.end() && !addEvent(*e, error)) return DriverReply::Error(error);
    if (auto list = command.find("events"); list != command.end()) {
        if (!list->is_array()) return DriverReply::Error("\"events\" is a list of event names");
        for (const Json& name : *list)
            if (!addEvent(name, error)) return DriverReply::Error(error);
    }
    std::string failure;
    if (auto f = command.find("error"); f != command.end()) {
        if (!f->is_string()) return DriverReply::Error("\"error\" is the text of a failed show");
        failure = f->get<std::string>();
    }
    if (auto a = command.find("available"); a != command.end()) {
        if (!a->is_boolean()) return DriverReply::Error("\"available\" must be true or false");
        fake->SetAvailable(a->get<bool>());
    }
    Json delivered = Json::array();
    for (RewardedVideoEvent e : events) {
        fake->Send(e, e == RewardedVideoEvent::ShowFailed ? failure : "");
        delivered.push_back(RewardedVideoEventName(e));
    }
    Json answer = State(*fake);
    answer["delivered"] = delivered;
    return DriverReply::Ok(answer);
}

}  // namespace

QF_DRIVER_COMMAND("ads", Ads);

}  // namespace qf
