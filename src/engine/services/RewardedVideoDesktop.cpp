/*
 * Runs at most one simulated break at a time, as a card on the active scene. This class sends the
 * availability and show-failed events itself; the card sends those of the running video.
 */
#include "engine/services/RewardedVideoDesktop.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/RewardedVideoCard.h"

namespace qf {

RewardedVideoDesktop::~RewardedVideoDesktop() {
    // A break still on screen goes down together with its back end.
    if (RewardedVideoCard* c = card_.get()) DestroyImmediate(c->gameObject());
}

void RewardedVideoDesktop::Init(const std::string& appKey) {
    Log::Info(std::string("rewarded videos: the desktop's sponsored breaks (") +
              (settings_.videoAvailable ? "on" : "off") + ", application key " + (appKey.empty() ? "none" : appKey) +
              ")");
    Deliver(RewardedVideoEvent::AvailabilityChanged, {}, "", settings_.videoAvailable);
}

// Nothing here resets card_: videos become available again because the reference reads as empty
// once the card is destroyed.
bool RewardedVideoDesktop::IsRewardedVideoAvailable() const { return settings_.videoAvailable && !card_; }

RewardedVideoCard* RewardedVideoDesktop::card() const { return card_.get(); }

void RewardedVideoDesktop::ShowRewardedVideo(const std::string& placementName) {
    if (!IsRewardedVideoAvailable()) {
        Deliver(RewardedVideoEvent::ShowFailed, {}, card_ ? "a video is already showing" : "no video available");
        return;
    }
    RewardedVideoPlacement placement;
    // An empty name keeps the default placement name.
    if (!placementName.empty()) placement.placementName = placementName;
    card_ = RewardedVideoCard::Show(SceneManager::GetActiveScene(), settings_.breakSeconds, placement);
}

}  // namespace qf
