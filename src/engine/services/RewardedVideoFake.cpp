/*
 * Records calls and keeps one placement and one availability flag, which are passed along with the
 * events it delivers.
 */
#include "engine/services/RewardedVideoFake.h"
#include <stdexcept>

namespace qf {

void RewardedVideoFake::Init(const std::string& appKey) {
    appKey_ = appKey;
    ++initCount_;
    Deliver(RewardedVideoEvent::AvailabilityChanged, placement_, "", available_);
}

void RewardedVideoFake::ShowRewardedVideo(const std::string& placementName) {
    shows_.push_back(placementName);
    // The name stays for later events and for later shows with an empty name.
    if (!placementName.empty()) placement_.placementName = placementName;
    if (!failNextShow_.empty()) {
        // Taken out before the throw, so the next show succeeds.
        const std::string message = std::move(failNextShow_);
        failNextShow_.clear();
        throw std::runtime_error(message);
    }
}

void RewardedVideoFake::SetAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    Deliver(RewardedVideoEvent::AvailabilityChanged, placement_, "", available_);
}

void RewardedVideoFake::Send(RewardedVideoEvent event, const std::string& error) {
    Deliver(event, placement_, error.empty() && event == RewardedVideoEvent::ShowFailed ? "Show failed" : error,
            available_);
}

}  // namespace qf
