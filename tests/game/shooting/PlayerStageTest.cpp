// The test stage played through the driver in the real game scene, the way a script plays it:
// start stage 1, draw, put the target under the scope, loose, and read what the arrow scored.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Driver.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RewardedVideoFake.h"
#include "engine/platform/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class PlayerStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirectory::Set(MakeTestDirectory(CurrentTestName()));
        PreferenceStore::SetCurrent(PreferenceStore::Open(DataDirectory::File("prefs.db")));
        PreferenceStore::Current().SetString("IsPassTutorial", "true");
        RewardedVideo::SetCurrent(std::make_unique<RewardedVideoFake>(true));
        Time::Reset();
        SceneManager::SetDeterministicLoading(true);
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
        logStart = Send({{"cmd", "log"}})["next"];
        Step(2);
    }
    void TearDown() override {
        SceneManager::Reset();
        Tweens::KillAll();
        SceneManager::SetDeterministicLoading(false);
        RewardedVideo::SetCurrent(nullptr);
        PreferenceStore::SetCurrent(nullptr);
        DataDirectory::Reset();
    }
    Json Send(Json command) {
        Json answer = driver.Handle(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
    Json Rig(const std::string& field) {
        return Send({{"cmd", "get"}, {"path", "Player"}, {"component", "Player"}, {"field", field}})["value"];
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; i += 5) {
            if (done()) return true;
            Step(5);
        }
        return done();
    }
    void Pointer(const char* action) { Send({{"cmd", "pointer"}, {"action", action}, {"x", 384}, {"y", 683}}); }
    bool Logged(const std::string& text) {
        const Json log = Send({{"cmd", "log"}, {"since", logStart}});
        for (const Json& line : log["lines"])
            if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    Driver driver;
    Json logStart = 0;  // this test's first log line
};

TEST_F(PlayerStageTest, TheGameSceneWiresTheRigToTheMatchController) {
    const Json rig = Send({{"cmd", "get"}, {"path", "Player"}, {"component", "Player"}})["value"];
    for (const char* field : {"Ga_Aim", "Ga_Bow", "ArrowPrefab", "WorldCamera", "AimCamera", "Ga_AimToWorld",
                              "Ga_ArrowBorn", "Cube", "MagnifierMass", "Ga_Finger", "ShootAnimator"})
        EXPECT_FALSE(rig[field].is_null()) << field;
    const Json match = Send({{"cmd", "get"}, {"path", "GameManager"}, {"component", "GameManager"}})["value"];
    EXPECT_EQ(match["MainCamera"], rig["WorldCamera"]);
    EXPECT_EQ(match["AimCamera"], rig["AimCamera"]);
    EXPECT_EQ(match["player"], Json({{"path", "Player"}}));
    // The catch-all colliders stop every miss: a wall on the far marker and the ground.
    EXPECT_EQ(Send({{"cmd", "find"}, {"path", "World/Ga_Air/Air"}})["layer"], 9);
    EXPECT_EQ(Send({{"cmd", "find"}, {"path", "World/Plane"}})["layer"], 9);
}

TEST_F(PlayerStageTest, AScriptPlaysTheTestStageAndReadsTheScore) {
    const Json started = Send({{"cmd", "stage"}, {"id", 1}});
    EXPECT_EQ(started["stage"], 1);
    EXPECT_EQ(started["type"], 1);
    const char* bottle = "World/TargetParent/Target_1/Body";
    ASSERT_EQ(Send({{"cmd", "find"}, {"path", bottle}})["found"], true);
    // The ready-go sequence hands the rig over; a press draws and raises the bow.
    ASSERT_TRUE(StepUntil([&] {
        return Send({{"cmd", "get"}, {"path", "Player"}, {"component", "GameObject"}})["value"]["activeInHierarchy"] ==
               true;
    }, 60));
    Step(240);
    Pointer("down");
    ASSERT_TRUE(StepUntil([&] { return Rig("playerState") == 2; }, 300));
    Step(2);

    // Put the bottle under the scope: one unit of lens shift slides the picture a screen across.
    const Json scope = Rig("m_pos1");
    const Json onScreen = Send({{"cmd", "find"}, {"path", bottle}})["screen"];
    ASSERT_TRUE(onScreen.is_array());
    const Json shift = Rig("shift");
    const float sx = shift[0].get<float>() + (onScreen[0].get<float>() - scope[0].get<float>()) / 768.0f;
    const float sy = shift[1].get<float>() + (onScreen[1].get<float>() - scope[1].get<float>()) / 1366.0f;
    Send({{"cmd", "set"}, {"path", "Player"}, {"component", "Player"},
          {"value", {{"shift", {sx, sy}}, {"Pos_Axis", {0, 0}}}}});
    Step(3);
    const Json aimed = Send({{"cmd", "find"}, {"path", bottle}})["screen"];
    EXPECT_NEAR(aimed[0].get<float>(), scope[0].get<float>(), 2.0f);
    EXPECT_NEAR(aimed[1].get<float>(), scope[1].get<float>(), 2.0f);

    Pointer("up");
    Step(1);
    EXPECT_EQ(Rig("playerState"), 3);
    ASSERT_TRUE(StepUntil([&] { return Logged("player arrow scored"); }, 240));
    EXPECT_TRUE(Logged("player arrow scored 10"));
    const Json target = Send({{"cmd", "get"}, {"path", "World/TargetParent/Target_1"}, {"component", "TargetPrefab"},
                              {"field", "Shooted"}});
    EXPECT_EQ(target["value"], true);
    // The bottle took the arrow with it; half a second later the rig has the next arrow nocked.
    ASSERT_TRUE(StepUntil([&] { return Rig("playerState") == 0; }, 120));
    Step(1);
    EXPECT_FALSE(Rig("NowArrow").is_null());
}

}  // namespace
}  // namespace qf
