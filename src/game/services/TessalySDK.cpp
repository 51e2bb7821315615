/*
 * Translates the game's milestones into analytics events. Each call goes straight to whatever
 * Analytics::Current() returns at that moment, through Event for a bare name or LevelEvent for one
 * with a level; nothing is queued or kept here. Quests are recorded under stage names, so reports
 * have to be searched for those.
 */
#include "game/services/TessalySDK.h"
#include "engine/services/Analytics.h"

namespace qf {

namespace {
void Event(const char* name) { Analytics::Current().LogEvent(name); }
// The number is passed on unchanged: LogQuestBegin(3) records "StageBegin" with level 3.
void LevelEvent(const char* name, int level) {
    Analytics::Current().LogEvent(name, Analytics::kParameterLevel, level);
}
}  // namespace

// Sets the flag and no more; the event methods do not test it, so they record before this call
// too.
void TessalySDK::Init() { inited = true; }
void TessalySDK::LogMainPageShow() { Event(Analytics::kEventAppOpen); }
void TessalySDK::LogQuestBegin(int questIndex) { LevelEvent("StageBegin", questIndex); }
void TessalySDK::LogQuestCompleted(int questIndex) { LevelEvent("StageCompleted", questIndex); }
void TessalySDK::LogQuestFailed(int questIndex) { LevelEvent("StageFailed", questIndex); }
// The name becomes the event name as it stands, without a prefix or a check.
void TessalySDK::LogCustomEvent(const std::string& name, const char*) { Analytics::Current().LogEvent(name); }

void TessalySDK::OnInterstitialRequest(const std::string&, bool) { Event("OnInterstitialRequest"); }
void TessalySDK::OnInterstitialOpen(const std::string&) { Event("OnInterstitialOpen"); }
void TessalySDK::OnInterstitialShow(const std::string&) { Event("OnInterstitialShow"); }
void TessalySDK::OnInterstitialClick(const std::string&) { Event("OnInterstitialClick"); }
void TessalySDK::OnInterstitialClose(const std::string&) { Event("OnInterstitialClose"); }
void TessalySDK::OnRewardRequest(const std::string&, bool) { Event("OnRewardRequest"); }
// Unlike an interstitial's opening, this one leaves no event; the rewarded ad's first sign on
// screen is "OnRewardShow".
void TessalySDK::OnRewardOpen(const std::string&) {}
void TessalySDK::OnRewardShow(const std::string&) { Event("OnRewardShow"); }
void TessalySDK::OnRewardClick(const std::string&) { Event("OnRewardClick"); }
void TessalySDK::OnRewardFinish(const std::string&) { Event("OnRewardFinish"); }
void TessalySDK::OnRewardClose(const std::string&) { Event("OnRewardClose"); }
void TessalySDK::OnBannerRequest(const std::string&, bool) {}
void TessalySDK::OnBannerShow(const std::string&) {}
void TessalySDK::OnBannerClick(const std::string&) {}
void TessalySDK::OnNativeRequest(const std::string&, bool) {}
void TessalySDK::OnNativeShow(const std::string&) {}
void TessalySDK::OnNativeClick(const std::string&) {}

}  // namespace qf
