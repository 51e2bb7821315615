// The desktop's sponsored break: a card over the game, a countdown on real time, then the reward.
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/RewardedVideoCard.h"
#include "engine/services/RewardedVideoDesktop.h"
#include "engine/ui/UI.h"
#include "game/services/AdsManager.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// The directory, the video service, the active scene and the time scale are global, so the
// destructor puts them back. Both pointers are null until a test calls Launch.
class AdsDesktop : public ::testing::Test {
protected:
    void Launch(bool available = true, float seconds = 2.0f) {
        DataDirectory::Set(MakeTestDirectory(CurrentTestName()));
        RewardedVideoSettings settings;
        settings.videoAvailable = available;
        settings.breakSeconds = seconds;
        auto desktop = std::make_unique<RewardedVideoDesktop>(settings);
        // Keep the raw pointer before the move: RewardedVideo owns the service from then on, and
        // the pointer is good until SetCurrent replaces it.
        video = desktop.get();
        RewardedVideo::SetCurrent(std::move(desktop));
        // This flag is static and would carry the previous test's answer into this one.
        AdsManager::_rewardedVideoAvailability = false;
        auto scene = std::make_unique<Scene>("GameScene");
        ads = scene->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        SceneManager::SetActiveScene(std::move(scene));
        Time::Reset();
        // The manager initialises the service on its first frame, so availability is known only
        // after this.
        Frames(1);
    }
    ~AdsDesktop() override {
        // The scene goes first, so that its manager and card end while the service is still there.
        SceneManager::Reset();
        RewardedVideo::SetCurrent(nullptr);
        DataDirectory::Reset();
        Time::SetTimeScale(1);
    }
    void Frames(int n) {
        // Thirty frames make one second of real time.
        for (int i = 0; i < n; ++i) GameLoop::Frame(1.0f / 30.0f);
    }
    GameObject* Card() { return SceneManager::GetActiveScene().Find("SponsoredBreak"); }
    Text* Countdown() { return Card()->transform()->Find("Countdown")->gameObject()->GetComponent<Text>(); }
    void PressClose() { Card()->transform()->Find("BtnClose")->gameObject()->GetComponent<Button>()->Press(); }

    RewardedVideoDesktop* video = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsDesktop, ABreakWatchedToItsEndEarnsTheReward) {
    Launch();
    ASSERT_TRUE(AdsManager::IsRewardVideoLoaded());
    ads->ShowRewardVideo(1);
    ASSERT_TRUE(Card());
    EXPECT_GT(Card()->GetComponent<Canvas>()->sortingOrder, 1000);
    Frames(1);
    EXPECT_EQ(Countdown()->text, "Reward in 2 s");
    // A second video cannot start while the break is on screen.
    EXPECT_FALSE(video->IsRewardedVideoAvailable());
    // With the frame above that is 31 frames, about 1.03 s of the 2 s break.
    Frames(30);
    EXPECT_FALSE(ads->isVideoRewardEnd);
    // Now 62 frames have run, about 2.07 s, so the countdown is over.
    Frames(31);
    EXPECT_TRUE(ads->isVideoRewardEnd);
    // The reward has arrived but the card is still open, and the manager pays only when both
    // rewarded and closed are in.
    EXPECT_FALSE(ads->IsGetReward());
    EXPECT_EQ(Countdown()->text, "Reward earned - close to continue");
    PressClose();
    EXPECT_TRUE(ads->IsGetReward());
    Frames(1);
    EXPECT_FALSE(Card());
    EXPECT_TRUE(video->IsRewardedVideoAvailable());
}

TEST_F(AdsDesktop, ABreakClosedEarlyEarnsNothing) {
    Launch();
    ads->ShowRewardVideo(5);
    Frames(10);
    PressClose();
    // About 3.3 s, longer than the whole break: a countdown still running after the close would
    // have paid by now.
    Frames(100);
    EXPECT_FALSE(ads->IsGetReward());
    EXPECT_TRUE(ads->isVideoEnd);
    EXPECT_FALSE(ads->isVideoRewardEnd);
}

TEST_F(AdsDesktop, TheCountdownRunsWhileTheGameIsPaused) {
    Launch(true, 1.0f);
    Time::SetTimeScale(0);
    ads->ShowRewardVideo(3);
    // 40 frames are 1.33 s of real time for a break of 1 s, while scaled time stands still at 0.
    Frames(40);
    EXPECT_TRUE(ads->isVideoRewardEnd);
}

TEST_F(AdsDesktop, WithVideosSwitchedOffNoneIsOffered) {
    Launch(false);
    EXPECT_FALSE(AdsManager::IsRewardVideoLoaded());
    ads->ShowRewardVideo(1);
    Frames(1);
    EXPECT_FALSE(Card());
}

TEST_F(AdsDesktop, ABreakCutShortByTheSceneStillCloses) {
    Launch();
    ads->ShowRewardVideo(2);
    Frames(2);
    ASSERT_TRUE(Card());
    bool closed = false;
    // The manager dies with the scene and cannot be asked afterwards, so a listener outside the
    // scene records the close.
    struct Listener : RewardedVideoListener {
        bool* closed;
        void OnRewardedVideoAdClosed() override { *closed = true; }
    } listener;
    listener.closed = &closed;
    RewardedVideo::AddListener(&listener);
    SceneManager::Reset();
    // The listener is a local, so it must be taken off the list before the test returns.
    RewardedVideo::RemoveListener(&listener);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace qf
