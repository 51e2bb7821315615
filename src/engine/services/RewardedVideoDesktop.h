#pragma once
// The desktop's rewarded videos: no ad network, a simulated sponsored break instead. Showing a
// video puts a full-screen card over the game ("Sponsored break", a countdown and a close button);
// when the countdown is over the video has ended and rewarded; closing the card closes the video
// (closed early, it earns nothing). The events follow the card, on the main thread:
// opened and started when it appears, ended and rewarded when the countdown is over, closed when
// it goes. With `videoAvailable` off in the ad settings no video is ever available.
#include "engine/core/Ref.h"
#include "engine/services/RewardedVideo.h"
#include "engine/services/RewardedVideoSettings.h"

namespace qf {

class RewardedVideoCard;

class RewardedVideoDesktop : public RewardedVideo {
public:
    explicit RewardedVideoDesktop(RewardedVideoSettings settings) : settings_(std::move(settings)) {}
    ~RewardedVideoDesktop() override;

    void Init(const std::string& appKey) override;
    // Available when the settings allow videos and no break is on screen.
    bool IsRewardedVideoAvailable() const override;
    // Puts the card on the active scene; a show while unavailable fails (show-failed event).
    void ShowRewardedVideo(const std::string& placementName = "") override;

    const RewardedVideoSettings& settings() const { return settings_; }
    // The card on screen, if any (tests press its close button).
    RewardedVideoCard* card() const;

private:
    RewardedVideoSettings settings_;
    Ref<RewardedVideoCard> card_;
};

}  // namespace qf
