/*
 * Checks how the ads manager turns the video service's events into an earned reward, analytics
 * events and log lines. The fixture installs a fake service and an analytics recorder as the
 * current ones; tests ask for a video through the manager, send events from the fake and then read
 * the manager's flags or the recorded names. Requesting a video clears the flags of the last one,
 * and the reward counts once both rewarded and closed have arrived. Launch comes first in nearly
 * every test, because the manager initialises the service only on its first frame.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AnalyticsCapture.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/RewardedVideoFake.h"
#include "game/services/AdsManager.h"
#include "game/services/TessalySDK.h"
#include "support/GameDataWorld.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace qf {
namespace {

using Event = RewardedVideoEvent;

// Owns the scene; the recorder and the fake belong to Analytics and RewardedVideo, and the raw
// pointers only look into them.
class Ads : public ::testing::Test {
protected:
    Ads() {
        DataDirectory::Set(MakeTestDirectory(CurrentTestName()));
        auto capture = std::make_unique<AnalyticsCapture>();
        analytics = capture.get();
        Analytics::SetCurrent(std::move(capture));
        auto fake = std::make_unique<RewardedVideoFake>(true);
        video = fake.get();
        RewardedVideo::SetCurrent(std::move(fake));
        // Static flags outlive a scene. Left over from an earlier test, they would hide whether
        // this manager set them itself.
        AdsManager::_rewardedVideoAvailability = false;
        TessalySDK::inited = false;
    }
    ~Ads() override {
        // The manager must go while the service and the analytics it uses are still installed.
        scene.reset();
        RewardedVideo::SetCurrent(nullptr);
        Analytics::SetCurrent(nullptr);
        DataDirectory::Reset();
    }

    // The manager as the game scene makes it, after its first frame.
    AdsManager& Launch() {
        scene = std::make_unique<Scene>("GameScene");
        ads = scene->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        scene->RunStarts();
        // Drops what launching itself recorded, so that tests can compare the whole list with what
        // they caused.
        analytics->events.clear();
        return *ads;
    }

    // Names in the order recorded; comparing the whole list therefore checks order and number as
    // well as presence.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : analytics->events) names.push_back(e.name);
        return names;
    }
    bool Recorded(const std::string& name) const {
        auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::unique_ptr<Scene> scene;
    AdsManager* ads = nullptr;
    AnalyticsCapture* analytics = nullptr;
    RewardedVideoFake* video = nullptr;
};

TEST_F(Ads, CreatingPublishesTheManagerAndInitialisesAnalyticsAndTheFirstFrameTheService) {
    scene = std::make_unique<Scene>("GameScene");
    ads = scene->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::_inst.get(), ads);
    EXPECT_TRUE(TessalySDK::inited);
    // Creation alone must not touch the service; the count rises to 1 only when the first frame's
    // starts run.
    EXPECT_EQ(video->initCount(), 0);
    scene->RunStarts();
    EXPECT_EQ(video->initCount(), 1);
    EXPECT_EQ(video->validations(), 1);
    // The key is the settings' value, read from assets/data/ads.json.
    EXPECT_EQ(video->appKey(), "7f4c6093");
    EXPECT_EQ(ads->adAppKey, "7f4c6093");
    // The service reported its availability when initialised.
    EXPECT_TRUE(AdsManager::IsRewardVideoLoaded());
}

TEST_F(Ads, TheApplicationKeyCanBeChangedInThePlayersSettings) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Launch reads it.
    std::ofstream(DataDirectory::File("ads.json")) << R"({"adAppKey": "0badc0de"})";
    Launch();
    EXPECT_EQ(video->appKey(), "0badc0de");
}

TEST_F(Ads, ABrokenSettingsFileIsReportedAndTheAuthoredKeyStays) {
    std::ofstream(DataDirectory::File("ads.json")) << R"({"adAppKey": 7})";
    // Capture before Launch, because the settings are read and the error is logged while
    // launching.
    LogCapture log;
    Launch();
    EXPECT_EQ(video->appKey(), "7f4c6093");
    EXPECT_TRUE(log.Contains("\"adAppKey\" must be a string", LogLevel::Error));
}

TEST_F(Ads, AvailabilityFollowsTheServicesReports) {
    Launch();
    ASSERT_TRUE(AdsManager::IsRewardVideoLoaded());
    // The manager is not asked to refresh: the fake's report alone has to change its answer.
    video->SetAvailable(false);
    EXPECT_FALSE(AdsManager::IsRewardVideoLoaded());
    video->SetAvailable(true);
    EXPECT_TRUE(AdsManager::IsRewardVideoLoaded());
}

// The reward is earned only once the same video has been both rewarded and closed, in either order.
TEST_F(Ads, TheRewardIsEarnedWhenRewardedAndClosedHaveBothArrived) {
    // The two lists run in step, one expected answer for each event, so they must have the same
    // length.
    struct Case {
        std::vector<Event> events;
        std::vector<bool> earnedAfterEach;
    };
    // The last row sends rewarded twice: a repeated event does not stand in for the missing close.
    const Case cases[] = {
        {{Event::Opened, Event::Rewarded, Event::Closed}, {false, false, true}},
        {{Event::Opened, Event::Closed, Event::Rewarded}, {false, false, true}},
        {{Event::Opened, Event::Started, Event::Ended, Event::Rewarded, Event::Closed}, {false, false, false, false, true}},
        {{Event::Opened, Event::Closed}, {false, false}},  // closed early
        {{Event::ShowFailed}, {false}},
        {{Event::Rewarded, Event::Rewarded}, {false, false}},
    };
    Launch();
    for (const Case& c : cases) {
        // The cases share one manager, so each request must also wipe what the previous case left.
        // The second case starts with the reward of the first still earned.
        ads->ShowRewardVideo(5);
        EXPECT_FALSE(ads->IsGetReward());
        for (size_t i = 0; i < c.events.size(); ++i) {
            video->Send(c.events[i]);
            EXPECT_EQ(ads->IsGetReward(), c.earnedAfterEach[i])
                << "after event " << i << " (" << RewardedVideoEventName(c.events[i]) << ")";
        }
    }
}

TEST_F(Ads, AnEarnedRewardStaysUntilTheNextVideoIsStarted) {
    Launch();
    ads->ShowRewardVideo(1);
    video->Send(Event::Rewarded);
    video->Send(Event::Closed);
    ASSERT_TRUE(ads->IsGetReward());
    // A close that arrives again must neither take the reward back nor need a new one.
    video->Send(Event::Closed);
    EXPECT_TRUE(ads->IsGetReward());
    ads->ShowRewardVideo(2);
    EXPECT_FALSE(ads->IsGetReward());
    // Both halves have to be cleared. If one stayed set, a single event of the next video would be
    // enough to earn its reward.
    EXPECT_FALSE(ads->isVideoEnd);
    EXPECT_FALSE(ads->isVideoRewardEnd);
    EXPECT_EQ(ads->videoFrom, 2);
}

TEST_F(Ads, AVideoIsShownOnlyWhenTheServiceHasOne) {
    Launch();
    ads->ShowRewardVideo(3);
    EXPECT_EQ(video->shows().size(), 1u);
    video->SetAvailable(false);
    LogCapture log;
    // The second request stops at the manager: the fake's list of shows stays at one entry.
    ads->ShowRewardVideo(3);
    EXPECT_EQ(video->shows().size(), 1u);
    EXPECT_TRUE(log.Contains("no rewarded video available"));
    // Without a video the flags stay cleared: an awaited reward never pays.
    EXPECT_FALSE(ads->IsGetReward());
}

TEST_F(Ads, AnErrorOfTheServiceWhileShowingIsLoggedAndEarnsNothing) {
    Launch();
    // A video is available here, unlike in the test above, so the request reaches the service and
    // fails there.
    video->FailNextShow("the SDK is not ready");
    LogCapture log;
    ads->ShowRewardVideo(6);
    EXPECT_TRUE(log.Contains("the SDK is not ready"));
    EXPECT_FALSE(ads->IsGetReward());
    EXPECT_FALSE(ads->isVideoEnd);
    EXPECT_FALSE(ads->isVideoRewardEnd);
    // Reported like any request, with the availability the manager knew.
    EXPECT_TRUE(Recorded("OnRewardRequest"));
    EXPECT_TRUE(Recorded("Advertising_turntable_spin_Click"));
}

// Each reason's click event at the request and success event at the reward; none for 0 and 8.
TEST_F(Ads, RequestsAndRewardsAreReportedByReason) {
    // A null name means that no event of that kind is expected for the reason.
    struct Case {
        int from;
        const char* click;
        const char* success;
    };
    const Case cases[] = {
        {0, nullptr, nullptr},
        {1, "Advertising_battery_add_Click", "Advertising_battery_add_Success"},
        {2, "Advertising_MainFreeVideo_Click", "Advertising_MainFreeVideo_Success"},
        {3, "Advertising_Relive_Show", "Advertising_Relive_Success"},
        {4, "Advertising_Relive_Show", "Advertising_Relive_Success"},
        {5, "Advertising_Double_Reward_Click", "Advertising_Double_Reward_Success"},
        {6, "Advertising_turntable_spin_Click", "Advertising_turntable_spin_Success"},
        {7, "Advertising_10addBow_add_Click", "Advertising_10addBow_add_Success"},
        {8, nullptr, nullptr},
        {9, "Advertising_SignIn_add_Click", "Advertising_SignIn_add_Success"},
    };
    Launch();
    for (const Case& c : cases) {
        analytics->events.clear();
        ads->ShowRewardVideo(c.from);
        std::vector<std::string> expected;
        if (c.click) expected.push_back(c.click);
        // The reason's click event comes before the general request event, and the comparison
        // holds the manager to that order.
        expected.push_back("OnRewardRequest");
        EXPECT_EQ(EventNames(), expected) << "request for " << c.from;

        analytics->events.clear();
        // Only the rewarded event is sent, never the close, so the success event must not wait
        // until the reward counts as earned.
        video->Send(Event::Rewarded);
        expected.clear();
        if (c.success) expected.push_back(c.success);
        EXPECT_EQ(EventNames(), expected) << "reward for " << c.from;
    }
}

TEST_F(Ads, TheVideosProgressIsReported) {
    Launch();
    ads->ShowRewardVideo(5);
    // Removes the request's own events, leaving only those caused by the video's progress.
    analytics->events.clear();
    LogCapture log;
    video->Send(Event::Opened);
    video->Send(Event::Started);
    video->Send(Event::Ended);
    video->Send(Event::Clicked);
    video->Send(Event::Closed);
    // Five events sent give six names, so the list is not one to one; it has to come out in the
    // order of sending.
    const std::vector<std::string> expected = {"RewardedVideoAdOpened", "OnRewardShow", "OnRewardFinish",
                                               "RewardVideoClicked", "OnRewardClick", "OnRewardClose"};
    EXPECT_EQ(EventNames(), expected);
    EXPECT_TRUE(log.Contains("RewardedVideoAdOpenedEvent: "));
    EXPECT_TRUE(log.Contains("rewarded video end...."));
    EXPECT_TRUE(log.Contains("OnRewardedVideoClickedEvent: Reward"));
    EXPECT_TRUE(log.Contains("rewarded video closed...."));
}

TEST_F(Ads, TheRequestLineNamesTheReason) {
    Launch();
    LogCapture log;
    ads->ShowRewardVideo(4);
    // The Chinese text means "watch video", followed by the reason's number.
    EXPECT_TRUE(log.Contains("观看视频:4"));
}

TEST_F(Ads, InitAdsMarksTheMainPage) {
    Launch();
    ads->InitAds();
    EXPECT_TRUE(ads->isInitAds);
    // Launch emptied the list, so this one event can only come from InitAds.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, Analytics::kEventAppOpen);
}

TEST_F(Ads, ADisabledManagerHearsNothing) {
    Launch();
    ads->ShowRewardVideo(1);
    // Disabling stops the listening; events sent meanwhile are lost, not kept for later.
    ads->SetEnabled(false);
    video->Send(Event::Rewarded);
    video->Send(Event::Closed);
    EXPECT_FALSE(ads->IsGetReward());
    ads->SetEnabled(true);
    // Both events are sent again, since neither of the earlier ones was heard.
    video->Send(Event::Rewarded);
    video->Send(Event::Closed);
    EXPECT_TRUE(ads->IsGetReward());
    // The manager is enabled again at this point, so destroying it must take it off the service's
    // list.
    scene.reset();
    EXPECT_EQ(RewardedVideo::listenerCount(), 0u);
}

TEST_F(Ads, ReasonNames) {
    EXPECT_EQ(AdsManager::VideoTypeName(1), "battery_add");
    EXPECT_EQ(AdsManager::VideoTypeName(9), "SignIn");
    // A reason without a name of its own comes back as its number.
    EXPECT_EQ(AdsManager::VideoTypeName(12), "12");
}

}  // namespace
}  // namespace qf
