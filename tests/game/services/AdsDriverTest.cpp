// The "ads" driver command steers the rewarded-video fake the way a test script would.
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/RewardedVideoFake.h"
#include "game/services/AdsManager.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

class AdsDriver : public ::testing::Test {
protected:
    // The service is made current before the manager is created, and one driver step runs the
    // first frame, in which the manager initialises it. The fake starts with a video available.
    AdsDriver() {
        DataDirectory::Set(MakeTestDirectory(CurrentTestName()));
        auto fake = std::make_unique<RewardedVideoFake>(true);
        video = fake.get();
        RewardedVideo::SetCurrent(std::move(fake));
        auto scene = std::make_unique<Scene>("GameScene");
        ads = scene->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        SceneManager::SetActiveScene(std::move(scene));
        driver.Step(1, 1.0f / 60.0f);
    }
    ~AdsDriver() override {
        SceneManager::Reset();
        RewardedVideo::SetCurrent(nullptr);
        DataDirectory::Reset();
    }
    Json Ads(Json fields) {
        // An empty call such as Ads({}) passes a null value, which turns into an object when this
        // key is set.
        fields["cmd"] = "ads";
        return driver.Handle(fields);
    }

    Driver driver;
    RewardedVideoFake* video = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsDriver, ReadsTheService) {
    Json a = Ads({});
    EXPECT_EQ(a["ok"], true) << a;
    EXPECT_EQ(a["available"], true);
    EXPECT_EQ(a["appKey"], "7f4c6093");
    EXPECT_EQ(a["initialised"], true);
    EXPECT_EQ(a["shows"], 0);
}

TEST_F(AdsDriver, SwitchesAvailability) {
    EXPECT_EQ(Ads({{"available", false}})["available"], false);
    EXPECT_FALSE(AdsManager::IsRewardVideoLoaded());
    Ads({{"available", true}});
    EXPECT_TRUE(AdsManager::IsRewardVideoLoaded());
}

TEST_F(AdsDriver, DeliversEventsInTheOrderGiven) {
    ads->ShowRewardVideo(1);
    // "event" takes a single name and "events" a list; the reply names what was delivered.
    Json a = Ads({{"event", "rewarded"}});
    EXPECT_EQ(a["delivered"], Json::array({"rewarded"}));
    EXPECT_FALSE(ads->IsGetReward());
    Ads({{"event", "closed"}});
    EXPECT_TRUE(ads->IsGetReward());

    // Starting another video clears the reward just earned, so the last check can only pass if the
    // failed show pays nothing.
    ads->ShowRewardVideo(1);
    Ads({{"events", {"opened", "failed"}}, {"error", "no fill"}});
    EXPECT_FALSE(ads->IsGetReward());
}

TEST_F(AdsDriver, RefusesWhatItCannotDo) {
    EXPECT_EQ(Ads({{"event", "exploded"}})["ok"], false);
    // A bare string is refused where a list belongs, and so is the word "yes" where a boolean
    // belongs.
    EXPECT_EQ(Ads({{"events", "closed"}})["ok"], false);
    EXPECT_EQ(Ads({{"available", "yes"}})["ok"], false);
    // This destroys the first fake, which leaves the fixture's pointer dangling, so it is cleared.
    // The command must still answer with a service that starts without a video.
    RewardedVideo::SetCurrent(std::make_unique<RewardedVideoFake>(false));
    video = nullptr;
    EXPECT_EQ(Ads({})["ok"], true);
}

}  // namespace
}  // namespace qf
