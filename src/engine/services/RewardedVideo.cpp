/*
 * Keeps one process-wide back end and one list of listeners, and hands events from the first to
 * the second. A back end calls Deliver, which turns the event value into the matching listener
 * method. The list holds plain pointers it does not own, so a listener has to be removed before it
 * is destroyed.
 */
#include "engine/services/RewardedVideo.h"
#include "engine/services/RewardedVideoFake.h"
#include <algorithm>

namespace qf {
namespace {

// A function-local static is built at the first call, so it is ready even for code that runs
// during static initialisation.
std::unique_ptr<RewardedVideo>& Slot() {
    static std::unique_ptr<RewardedVideo> current;
    return current;
}

std::vector<RewardedVideoListener*>& Listeners() {
    static std::vector<RewardedVideoListener*> listeners;
    return listeners;
}

struct EventName {
    RewardedVideoEvent event;
    const char* name;
};
// Both name functions read this one table, so the two directions cannot disagree. A new event
// needs a row here and a case in Deliver.
constexpr EventName kEventNames[] = {
    {RewardedVideoEvent::Opened, "opened"},       {RewardedVideoEvent::Started, "started"},
    {RewardedVideoEvent::Ended, "ended"},         {RewardedVideoEvent::Rewarded, "rewarded"},
    {RewardedVideoEvent::Closed, "closed"},       {RewardedVideoEvent::ShowFailed, "failed"},
    {RewardedVideoEvent::Clicked, "clicked"},     {RewardedVideoEvent::AvailabilityChanged, "availability"},
};

}  // namespace

const char* RewardedVideoEventName(RewardedVideoEvent event) {
    for (const EventName& e : kEventNames)
        if (e.event == event) return e.name;
    return "";
}

// The match is exact and case-sensitive: "opened" is found, "Opened" is not. On failure `out`
// keeps its old value.
bool ParseRewardedVideoEvent(std::string_view name, RewardedVideoEvent& out) {
    for (const EventName& e : kEventNames) {
        if (name == e.name) {
            out = e.event;
            return true;
        }
    }
    return false;
}

RewardedVideo& RewardedVideo::Current() {
    auto& slot = Slot();
    // This also runs after SetCurrent was given null: the next call fills the slot again.
    if (!slot) slot = std::make_unique<RewardedVideoFake>(false);
    return *slot;
}

// The previous back end is destroyed here, so a reference obtained earlier from Current() must not
// be used afterwards.
void RewardedVideo::SetCurrent(std::unique_ptr<RewardedVideo> backEnd) { Slot() = std::move(backEnd); }

void RewardedVideo::AddListener(RewardedVideoListener* listener) {
    auto& list = Listeners();
    // Null and duplicates are ignored, so a listener added twice hears each event once and needs
    // one RemoveListener.
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void RewardedVideo::RemoveListener(RewardedVideoListener* listener) {
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

size_t RewardedVideo::listenerCount() { return Listeners().size(); }

void RewardedVideo::Deliver(RewardedVideoEvent event, const RewardedVideoPlacement& placement,
                            const std::string& error, bool available) {
    // A copy, so a listener may add or remove listeners while it is told; one removed meanwhile
    // is not told any more.
    const std::vector<RewardedVideoListener*> snapshot = Listeners();
    for (RewardedVideoListener* l : snapshot) {
        const auto& now = Listeners();
        // Only the pointer is compared before the call, so a listener that was removed and
        // destroyed during this delivery is not touched. One added during it is not in the
        // snapshot and first hears the next event.
        if (std::find(now.begin(), now.end(), l) == now.end()) continue;
        switch (event) {
            case RewardedVideoEvent::Opened: l->OnRewardedVideoAdOpened(); break;
            case RewardedVideoEvent::Started: l->OnRewardedVideoAdStarted(); break;
            case RewardedVideoEvent::Ended: l->OnRewardedVideoAdEnded(); break;
            case RewardedVideoEvent::Rewarded: l->OnRewardedVideoAdRewarded(placement); break;
            case RewardedVideoEvent::Closed: l->OnRewardedVideoAdClosed(); break;
            case RewardedVideoEvent::ShowFailed: l->OnRewardedVideoAdShowFailed(error); break;
            case RewardedVideoEvent::Clicked: l->OnRewardedVideoAdClicked(placement); break;
            case RewardedVideoEvent::AvailabilityChanged: l->OnRewardedVideoAvailabilityChanged(available); break;
        }
    }
}

}  // namespace qf
