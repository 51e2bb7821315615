#pragma once
// The analytics bridge: call sites name milestones in the game's terms and the bridge decides
// which analytics event, if any, is recorded. Fire-and-forget on the main thread; "trigger" and
// "isReady" arguments are accepted and not recorded.
#include <string>

namespace qf {

class TessalySDK {
public:
    static inline bool inited = false;

    static void Init();
    static void LogMainPageShow();  // the platform's app-open event
    static void LogQuestBegin(int questIndex);      // "StageBegin", level = questIndex
    static void LogQuestCompleted(int questIndex);  // "StageCompleted"
    static void LogQuestFailed(int questIndex);     // "StageFailed"
    // An event named exactly `name`; `customParamsJson` is not recorded (callers pass null).
    static void LogCustomEvent(const std::string& name, const char* customParamsJson = nullptr);

    static void OnInterstitialRequest(const std::string& trigger, bool isReady);
    static void OnInterstitialOpen(const std::string& trigger);
    static void OnInterstitialShow(const std::string& trigger);
    static void OnInterstitialClick(const std::string& trigger);
    static void OnInterstitialClose(const std::string& trigger);
    static void OnRewardRequest(const std::string& trigger, bool isReady);
    static void OnRewardOpen(const std::string& trigger);  // records nothing
    static void OnRewardShow(const std::string& trigger);
    static void OnRewardClick(const std::string& trigger);
    static void OnRewardFinish(const std::string& trigger);
    static void OnRewardClose(const std::string& trigger);
    // Banner and native ads record nothing.
    static void OnBannerRequest(const std::string& trigger, bool isReady);
    static void OnBannerShow(const std::string& trigger);
    static void OnBannerClick(const std::string& trigger);
    static void OnNativeRequest(const std::string& trigger, bool isReady);
    static void OnNativeShow(const std::string& trigger);
    static void OnNativeClick(const std::string& trigger);
};

}  // namespace qf
