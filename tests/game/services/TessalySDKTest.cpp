/*
 * Checks which analytics events the TessalySDK calls produce. A fixture installs a capturing
 * backend in Analytics, the static TessalySDK functions report through it, and each test reads the
 * recorded list back. Quest calls carry a level parameter, while the other recorded events carry a
 * name only. Some ad calls and Init record nothing at all.
 */
#include "engine/services/AnalyticsCapture.h"
#include "game/services/TessalySDK.h"
#include <functional>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The backend is global state, so it is installed before each test and removed after it.
class Bridge : public ::testing::Test {
protected:
    Bridge() {
        auto capture = std::make_unique<AnalyticsCapture>();
        // The address is taken before ownership moves to Analytics. Moving the unique_ptr does not
        // move the capture itself, so the pointer holds until the backend is replaced.
        events = &capture->events;
        Analytics::SetCurrent(std::move(capture));
    }
    ~Bridge() override { Analytics::SetCurrent(nullptr); }
    // Not owned: the list belongs to the capture that Analytics holds.
    std::vector<AnalyticsEvent>* events;
};

// The recorded names say Stage although the functions say Quest. The level goes through unchanged,
// even -1.
TEST_F(Bridge, QuestMilestonesCarryTheLevel) {
    TessalySDK::LogQuestBegin(7);
    TessalySDK::LogQuestCompleted(8);
    TessalySDK::LogQuestFailed(-1);
    ASSERT_EQ(events->size(), 3u);
    const char* names[] = {"StageBegin", "StageCompleted", "StageFailed"};
    const int levels[] = {7, 8, -1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*events)[i].name, names[i]);
        EXPECT_TRUE((*events)[i].hasParameter);
        EXPECT_EQ((*events)[i].parameter, "level");
        EXPECT_EQ((*events)[i].value, levels[i]);
    }
}

TEST_F(Bridge, TheMainPageIsTheAppOpenEvent) {
    TessalySDK::LogMainPageShow();
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ((*events)[0].name, "app_open");
    EXPECT_FALSE((*events)[0].hasParameter);
}

// An empty name is still recorded as an event, and the JSON given with Sign_in does not become a
// parameter.
TEST_F(Bridge, CustomEventsAreNamedExactly) {
    TessalySDK::LogCustomEvent("Guide_pull", nullptr);
    TessalySDK::LogCustomEvent("", nullptr);
    TessalySDK::LogCustomEvent("Sign_in", "{\"day\":3}");
    ASSERT_EQ(events->size(), 3u);
    EXPECT_EQ((*events)[0].name, "Guide_pull");
    EXPECT_FALSE((*events)[0].hasParameter);
    EXPECT_EQ((*events)[1].name, "");
    EXPECT_EQ((*events)[2].name, "Sign_in");
    EXPECT_FALSE((*events)[2].hasParameter);
}

// The placement and the request's bool, true in one case and false in the other, are left out of
// the event.
TEST_F(Bridge, AdMilestonesRecordTheirOwnNameOnly) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { TessalySDK::OnInterstitialRequest("relive", true); }, "OnInterstitialRequest"},
        {[] { TessalySDK::OnInterstitialOpen("relive"); }, "OnInterstitialOpen"},
        {[] { TessalySDK::OnInterstitialShow("relive"); }, "OnInterstitialShow"},
        {[] { TessalySDK::OnInterstitialClick("relive"); }, "OnInterstitialClick"},
        {[] { TessalySDK::OnInterstitialClose("relive"); }, "OnInterstitialClose"},
        {[] { TessalySDK::OnRewardRequest("battery_add", false); }, "OnRewardRequest"},
        {[] { TessalySDK::OnRewardShow("battery_add"); }, "OnRewardShow"},
        {[] { TessalySDK::OnRewardClick("battery_add"); }, "OnRewardClick"},
        {[] { TessalySDK::OnRewardFinish("battery_add"); }, "OnRewardFinish"},
        {[] { TessalySDK::OnRewardClose("battery_add"); }, "OnRewardClose"},
    };
    for (const auto& [call, name] : cases) {
        // Clearing first makes the count of one belong to this call alone.
        events->clear();
        call();
        ASSERT_EQ(events->size(), 1u) << name;
        EXPECT_EQ((*events)[0].name, name);
        EXPECT_FALSE((*events)[0].hasParameter);
    }
}

// OnRewardOpen is the exception among the reward calls; its interstitial counterpart does record
// an event.
TEST_F(Bridge, RewardOpenBannersAndNativeAdsRecordNothing) {
    TessalySDK::OnRewardOpen("relive");
    TessalySDK::OnBannerRequest("main", true);
    TessalySDK::OnBannerShow("main");
    TessalySDK::OnBannerClick("main");
    TessalySDK::OnNativeRequest("main", false);
    TessalySDK::OnNativeShow("main");
    TessalySDK::OnNativeClick("main");
    EXPECT_TRUE(events->empty());
}

// A second Init is harmless to the event list. The flag is static and the fixture does not reset
// it, so it outlasts this test.
TEST_F(Bridge, InitSetsTheFlagAndRecordsNothing) {
    TessalySDK::Init();
    TessalySDK::Init();
    EXPECT_TRUE(TessalySDK::inited);
    EXPECT_TRUE(events->empty());
}

}  // namespace
}  // namespace qf
