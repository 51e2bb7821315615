#pragma once
// A rewarded-video back end that shows nothing by itself: it records what it is asked and sends
// exactly the events a test or the driver tells it to, in any order. Headless runs use it.
//
//   auto fake = std::make_unique<RewardedVideoFake>(true);   // a video is available
//   ...  ShowRewardedVideo() is recorded in shows()
//   fake->Send(RewardedVideoEvent::Rewarded);  fake->Send(RewardedVideoEvent::Closed);
#include "engine/services/RewardedVideo.h"
#include <string>
#include <vector>

namespace qf {

class RewardedVideoFake : public RewardedVideo {
public:
    explicit RewardedVideoFake(bool available = true) : available_(available) {}

    // Reports the current availability to the listeners, as an SDK does once it has loaded.
    void Init(const std::string& appKey) override;
    void ValidateIntegration() override { ++validations_; }
    bool IsRewardedVideoAvailable() const override { return available_; }
    // Records the request; throws the text given to FailNextShow once, to act like an SDK error.
    void ShowRewardedVideo(const std::string& placementName = "") override;

    // Changes the availability; an actual change is reported to the listeners.
    void SetAvailable(bool available);
    // Delivers one event now (AvailabilityChanged reports the current availability).
    void Send(RewardedVideoEvent event, const std::string& error = "");
    void FailNextShow(std::string message) { failNextShow_ = std::move(message); }

    const std::string& appKey() const { return appKey_; }
    int initCount() const { return initCount_; }
    int validations() const { return validations_; }
    const std::vector<std::string>& shows() const { return shows_; }
    const RewardedVideoPlacement& placement() const { return placement_; }

private:
    bool available_;
    std::string appKey_;
    int initCount_ = 0;
    int validations_ = 0;
    std::vector<std::string> shows_;
    std::string failNextShow_;
    RewardedVideoPlacement placement_;
};

}  // namespace qf
