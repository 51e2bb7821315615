#pragma once
// The ad-mediation service's rewarded videos: initialise with the application key, ask whether a
// video is available, show one, and hear its events (opened, started, ended, rewarded, closed,
// show failed, clicked, availability changed). Events arrive on the main thread, later than the
// call that caused them.
//
//   RewardedVideo::AddListener(this);                   // when enabled; RemoveListener when disabled
//   RewardedVideo::Current().Init(appKey);
//   if (RewardedVideo::Current().IsRewardedVideoAvailable()) RewardedVideo::Current().ShowRewardedVideo();
//
// The process-wide back end is RewardedVideo::Current(): the desktop build installs
// RewardedVideoDesktop (a simulated sponsored break), headless runs and tests a RewardedVideoFake
// that a test or the driver steers. Listeners belong to the process, not to a back end, so they
// keep hearing events when another back end is installed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// The placement a video was shown for, with the reward it grants.
struct RewardedVideoPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

enum class RewardedVideoEvent {
    Opened,
    Started,
    Ended,
    Rewarded,
    Closed,
    ShowFailed,
    Clicked,
    AvailabilityChanged,
};

// "opened", "started", "ended", "rewarded", "closed", "failed", "clicked", "availability".
const char* RewardedVideoEventName(RewardedVideoEvent event);
// False for any other text.
bool ParseRewardedVideoEvent(std::string_view name, RewardedVideoEvent& out);

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoAdOpened() {}
    virtual void OnRewardedVideoAdStarted() {}
    virtual void OnRewardedVideoAdEnded() {}
    virtual void OnRewardedVideoAdRewarded(const RewardedVideoPlacement&) {}
    virtual void OnRewardedVideoAdClosed() {}
    virtual void OnRewardedVideoAdShowFailed(const std::string&) {}
    virtual void OnRewardedVideoAdClicked(const RewardedVideoPlacement&) {}
    virtual void OnRewardedVideoAvailabilityChanged(bool) {}
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual void Init(const std::string& appKey) = 0;
    // A diagnostic check of the SDK's set-up; it changes nothing.
    virtual void ValidateIntegration() {}
    virtual bool IsRewardedVideoAvailable() const = 0;
    // A third-party SDK may throw from here; callers catch it.
    virtual void ShowRewardedVideo(const std::string& placementName = "") = 0;

    // Never null: until a back end is installed, a fake with no video available stands in.
    static RewardedVideo& Current();
    static void SetCurrent(std::unique_ptr<RewardedVideo> backEnd);

    // Main thread only. A listener removes itself before it goes away.
    static void AddListener(RewardedVideoListener* listener);
    static void RemoveListener(RewardedVideoListener* listener);
    static size_t listenerCount();

    // Hands an event to every listener (back ends call these; so may tests through the fake).
    static void Deliver(RewardedVideoEvent event, const RewardedVideoPlacement& placement = {},
                        const std::string& error = "", bool available = false);
};

}  // namespace qf
