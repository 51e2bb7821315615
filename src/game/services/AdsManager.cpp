/*
 * Plays one rewarded video at a time on request, works out from the service's events whether it
 * was earned, and reports each stage to analytics. ShowRewardVideo stores the reason in videoFrom,
 * and the later event handlers read it from there to name the trigger. ShowVideo clears the three
 * outcome flags, then the rewarded and closed events set them again; whichever comes second sets
 * isGetReward.
 */
#include "game/services/AdsManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedVideoSettings.h"
#include "game/services/TessalySDK.h"
#include <exception>

namespace qf {

QF_REGISTER_COMPONENT(AdsManager);

namespace {

// The click and success events of each reason (none for Null and Interstitial).
struct ReasonEvents {
    const char* click;
    const char* success;
};
// Reasons 3 and 4 share one pair of events. A reason without events, including an unknown number,
// gives null pointers, so callers test the pointer before logging.
ReasonEvents EventsOf(int videoType) {
    switch (videoType) {
        case 1: return {"Advertising_battery_add_Click", "Advertising_battery_add_Success"};
        case 2: return {"Advertising_MainFreeVideo_Click", "Advertising_MainFreeVideo_Success"};
        case 3:
        case 4: return {"Advertising_Relive_Show", "Advertising_Relive_Success"};
        case 5: return {"Advertising_Double_Reward_Click", "Advertising_Double_Reward_Success"};
        case 6: return {"Advertising_turntable_spin_Click", "Advertising_turntable_spin_Success"};
        case 7: return {"Advertising_10addBow_add_Click", "Advertising_10addBow_add_Success"};
        case 9: return {"Advertising_SignIn_add_Click", "Advertising_SignIn_add_Success"};
        default: return {nullptr, nullptr};
    }
}

}  // namespace

std::string AdsManager::VideoTypeName(int videoType) {
    // The position in this table is the VideoType value, so the order must follow the enumeration:
    // 7 gives "addBow", while 12 is past the end and gives "12".
    static const char* const kNames[] = {"Null",           "battery_add", "mainFreeVideo", "relive",       "relive_time",
                                         "double_reward",  "turntable_spin", "addBow",     "Interstitial", "SignIn"};
    if (videoType >= 0 && videoType < static_cast<int>(std::size(kNames))) return kNames[videoType];
    return std::to_string(videoType);
}

void AdsManager::Awake() {
    // Each new instance takes over this slot.
    _inst = this;
    // Read here because Start passes the key to the service.
    adAppKey = RewardedVideoSettings::Load().adAppKey;
    TessalySDK::Init();
}

// The service is given a pointer to this component, so enabling and disabling must stay paired.
void AdsManager::OnEnable() { RewardedVideo::AddListener(this); }
void AdsManager::OnDisable() { RewardedVideo::RemoveListener(this); }

void AdsManager::Start() {
    // An empty key is only reported; the initialisation below still runs.
    if (adAppKey.empty()) Log::Error("AdsManager: no ad application key in the ad settings");
    RewardedVideo::Current().Init(adAppKey);
    RewardedVideo::Current().ValidateIntegration();
}

void AdsManager::ShowRewardVideo(int from) {
    Log::Info("观看视频:" + std::to_string(from));
    // Set before ShowVideo, because From() and the event handlers name the reason from this
    // member.
    videoFrom = from;
    ShowVideo();
    // The click is logged whether or not a video could be shown. The availability passed on next
    // is the last one the service reported, not a fresh query.
    if (const char* click = EventsOf(videoFrom).click) TessalySDK::LogCustomEvent(click, nullptr);
    TessalySDK::OnRewardRequest(From(), _rewardedVideoAvailability);
}

void AdsManager::ShowVideo() {
    // Cleared before the service is called, so an outcome left from the previous video can't count
    // for this one, and an event raised during the call is not wiped afterwards.
    isGetReward = false;
    isVideoEnd = false;
    isVideoRewardEnd = false;
    Log::Info("rewarded video requested");
    // A mediation SDK may throw from its own code; its message is logged and nothing is earned.
    try {
        RewardedVideo& service = RewardedVideo::Current();
        if (service.IsRewardedVideoAvailable()) {
            service.ShowRewardedVideo();
            // Reached only when ShowRewardedVideo returned without throwing.
            TessalySDK::OnRewardOpen(From());
        } else {
            Log::Info("no rewarded video available");
        }
    } catch (const std::exception& e) {
        Log::Info(std::string("rewarded video could not be shown: ") + e.what());
    } catch (...) {
        Log::Info("rewarded video could not be shown: unknown error");
    }
}

void AdsManager::InitAds() {
    isInitAds = true;
    TessalySDK::LogMainPageShow();
}

void AdsManager::OnRewardedVideoAdOpened() {
    TessalySDK::LogCustomEvent("RewardedVideoAdOpened", nullptr);
    Log::Info("RewardedVideoAdOpenedEvent: ");
    TessalySDK::OnRewardShow(From());
}

void AdsManager::OnRewardedVideoAdEnded() {
    Log::Info("rewarded video end....");
    TessalySDK::OnRewardFinish(From());
}

void AdsManager::OnRewardedVideoAdRewarded(const RewardedVideoPlacement&) {
    isVideoRewardEnd = true;
    // If the video is already closed, the reward completes it here. Otherwise isGetReward stays
    // false until the closed event finds isVideoRewardEnd set.
    if (isVideoEnd && !isGetReward) isGetReward = true;
    Log::Info("RewardedVideoAdRewardedEvent");
    // The success event goes out with the reward itself, without waiting for the video to close.
    if (const char* success = EventsOf(videoFrom).success) TessalySDK::LogCustomEvent(success, nullptr);
}

void AdsManager::OnRewardedVideoAdClosed() {
    isVideoEnd = true;
    // Closing a video that was not rewarded leaves isGetReward false. If the reward event follows
    // later, that handler sets it.
    if (isVideoRewardEnd && !isGetReward) isGetReward = true;
    Log::Info("rewarded video closed....");
    TessalySDK::OnRewardClose(From());
}

void AdsManager::OnRewardedVideoAdShowFailed(const std::string& error) {
    // No flag changes here, so a video that failed to show stays unearned.
    Log::Info("rewarded video show failed: " + error);
}

void AdsManager::OnRewardedVideoAdClicked(const RewardedVideoPlacement& placement) {
    TessalySDK::LogCustomEvent("RewardVideoClicked", nullptr);
    Log::Info("OnRewardedVideoClickedEvent: " + placement.rewardName);
    TessalySDK::OnRewardClick(From());
}

void AdsManager::OnRewardedVideoAvailabilityChanged(bool available) { _rewardedVideoAvailability = available; }

void AdsManager::Reflect(FieldVisitor& v) {
    v.Field("adAppKey", adAppKey);
    v.Field("_rewardedVideoAvailability", _rewardedVideoAvailability);
    v.Field("isGetReward", isGetReward);
    v.Field("isVideoEnd", isVideoEnd);
    v.Field("isVideoRewardEnd", isVideoRewardEnd);
    v.Field("isInitAds", isInitAds);
    v.Field("videoFrom", videoFrom);
    v.Method("ShowRewardVideo", this, &AdsManager::ShowRewardVideo);
    v.Method("IsGetReward", this, &AdsManager::IsGetReward);
    v.Method("InitAds", this, &AdsManager::InitAds);
}

}  // namespace qf
