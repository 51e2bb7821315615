#pragma once
// The single owner of the rewarded-video service. Every reward the player can earn by watching a
// video goes through ShowRewardVideo, tagged with its reason (VideoType). The manager only records
// whether the current video has been earned (isGetReward: rewarded and closed, in either order);
// the caller sets the match controller's watchVideoState in the same step, and the controller's
// per-frame dispatch pays the reward once IsGetReward() turns true.
//
// The application key comes from the ad settings (assets/data/ads.json), never from code.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/RewardedVideo.h"
#include <string>

namespace qf {

class AdsManager : public Component, public RewardedVideoListener {
    QF_COMPONENT(AdsManager)
public:
    // Reasons of a rewarded video; the member's name is the "trigger" reported to analytics.
    enum class VideoType : int32_t {
        Null = 0,
        battery_add = 1,     // energy refill
        mainFreeVideo = 2,   // daily gift on the stage map
        relive = 3,          // continue a PVE stage with arrows
        relive_time = 4,     // continue a PVE stage with time
        double_reward = 5,   // multiply the stage's coin payout
        turntable_spin = 6,  // luck-wheel spin
        addBow = 7,          // the trial-bow gift's watch button; nothing is paid
        Interstitial = 8,
        SignIn = 9,
    };
    // "battery_add", ...; the number in decimal for a value outside the enumeration.
    static std::string VideoTypeName(int videoType);

    static inline Ref<AdsManager> _inst;
    static inline bool _rewardedVideoAvailability = false;  // last availability the service reported

    std::string adAppKey;         // read from the ad settings when created
    bool isGetReward = false;     // the current video has been both rewarded and closed
    bool isVideoEnd = true;       // the service reported the current video closed
    bool isVideoRewardEnd = true; // the service reported the current video rewarded
    bool isInitAds = false;       // set once the title screen has been left
    int videoFrom = 0;            // VideoType of the current or last video

    // Starts a rewarded video for reason `from`; the outcome arrives later through IsGetReward.
    void ShowRewardVideo(int from);
    static bool IsRewardVideoLoaded() { return _rewardedVideoAvailability; }
    // True once the current video has been rewarded and closed, until the next ShowRewardVideo.
    bool IsGetReward() const { return isGetReward; }
    // The first tap through the title screen.
    void InitAds();

    void Reflect(FieldVisitor& v) override;

    // Events of the rewarded-video service.
    void OnRewardedVideoAdOpened() override;
    void OnRewardedVideoAdStarted() override {}
    void OnRewardedVideoAdEnded() override;
    void OnRewardedVideoAdRewarded(const RewardedVideoPlacement& placement) override;
    void OnRewardedVideoAdClosed() override;
    void OnRewardedVideoAdShowFailed(const std::string& error) override;
    void OnRewardedVideoAdClicked(const RewardedVideoPlacement& placement) override;
    void OnRewardedVideoAvailabilityChanged(bool available) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowVideo();
    std::string From() const { return VideoTypeName(videoFrom); }
};

}  // namespace qf
