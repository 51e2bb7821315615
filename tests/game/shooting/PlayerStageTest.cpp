// The test stage played through the driver in the real game scene, the way a script plays it:
// start stage 1, draw, put the target under the scope, loose, and read what the arrow scored.
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/tween/Tweens.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    void Pointer(const char* action, float x = 384, float y = 683) {
        Send({{"cmd", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
    }
    // Starts stage 1 as the driver's command does, waits for the ready-go sequence to hand over the
    // rig, and holds the pointer until the scope is up.
    bool StartStageOneAndAim() {
        const Json started = Send({{"cmd", "stage"}, {"id", 1}});
        EXPECT_EQ(started["stage"], 1);
        EXPECT_EQ(started["type"], 1);
        EXPECT_EQ(started["readyGo"], true);
        // The main menu, which covers the screen, hides as the stage map's Play hides it.
        EXPECT_EQ(Send({{"cmd", "find"}, {"path", "UIManager/UIMainMenuPanel"}})["activeSelf"], false);
        if (Send({{"cmd", "find"}, {"path", "World/TargetParent/Target_1/Body"}})["found"] != true) return false;
        if (Send({{"cmd", "find"}, {"path", "Player"}})["activeInHierarchy"] != true) return false;
        Step(240);  // the ready-go sequence: 1 s, then 2.5 s more
        Pointer("down");
        if (!StepUntil([&] { return Rig("playerState") == 2; }, 300)) return false;
        Step(2);
        return true;
    }
    void ExpectTheBottleBreaks(float x = 384, float y = 683) {
        Pointer("up", x, y);
        Step(1);
        EXPECT_EQ(Rig("playerState"), 3);
        ASSERT_TRUE(StepUntil([&] { return Logged("player arrow scored"); }, 240));
        EXPECT_TRUE(Logged("player arrow scored 10"));
        const Json shot = Send({{"cmd", "get"}, {"path", "World/TargetParent/Target_1"}, {"component", "TargetPrefab"},
                                {"field", "Shooted"}});
        EXPECT_EQ(shot["value"], true);
        // The bottle took the arrow with it; half a second later the rig has the next arrow nocked.
        ASSERT_TRUE(StepUntil([&] { return Rig("playerState") == 0; }, 120));
        Step(1);
        EXPECT_FALSE(Rig("NowArrow").is_null());
    }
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

constexpr const char* kBottle = "World/TargetParent/Target_1/Body";

TEST_F(PlayerStageTest, AScriptPlaysTheTestStageAndReadsTheScore) {
    ASSERT_TRUE(StartStageOneAndAim());
    // Put the bottle under the scope: one unit of lens shift slides the picture a screen across.
    const Json scope = Rig("m_pos1");
    const Json onScreen = Send({{"cmd", "find"}, {"path", kBottle}})["screen"];
    ASSERT_TRUE(onScreen.is_array());
    const Json shift = Rig("shift");
    const float sx = shift[0].get<float>() + (onScreen[0].get<float>() - scope[0].get<float>()) / 768.0f;
    const float sy = shift[1].get<float>() + (onScreen[1].get<float>() - scope[1].get<float>()) / 1366.0f;
    Send({{"cmd", "set"}, {"path", "Player"}, {"component", "Player"},
          {"value", {{"shift", {sx, sy}}, {"Pos_Axis", {0, 0}}}}});
    Step(3);
    const Json aimed = Send({{"cmd", "find"}, {"path", kBottle}})["screen"];
    EXPECT_NEAR(aimed[0].get<float>(), scope[0].get<float>(), 2.0f);
    EXPECT_NEAR(aimed[1].get<float>(), scope[1].get<float>(), 2.0f);
    ExpectTheBottleBreaks();
}

// The aim has inertia: a 12-pixel flick at 60 frames a second gives it the top speed of SlidingMax
// (0.001 lens-shift units a frame), and a flick back stops it dead.
TEST_F(PlayerStageTest, WithThePointerAloneTheAimDriftsOntoTheBottle) {
    ASSERT_TRUE(StartStageOneAndAim());
    const Json scope = Rig("m_pos1");
    const Json onScreen = Send({{"cmd", "find"}, {"path", kBottle}})["screen"];
    const float need[2] = {(onScreen[0].get<float>() - scope[0].get<float>()) / 768.0f,
                           (onScreen[1].get<float>() - scope[1].get<float>()) / 1366.0f};
    int frames[2], sign[2];
    for (int axis = 0; axis < 2; ++axis) {
        frames[axis] = static_cast<int>(std::lround(std::abs(need[axis]) / 0.001f));
        sign[axis] = frames[axis] == 0 ? 0 : need[axis] < 0 ? -1 : 1;
    }
    float x = 384, y = 683;
    auto flick = [&](float dx, float dy) {
        x += dx;
        y += dy;
        Send({{"cmd", "pointer"}, {"action", "move"}, {"x", x}, {"y", y}});
    };
    flick(12.0f * sign[0], 12.0f * sign[1]);
    for (int frame = 1; frame <= std::max(frames[0], frames[1]); ++frame) {
        Step(1);
        float dx = 0, dy = 0;
        if (frame == frames[0]) dx = -12.0f * sign[0];
        if (frame == frames[1]) dy = -12.0f * sign[1];
        if (dx != 0 || dy != 0) flick(dx, dy);
    }
    Step(2);
    const Json velocity = Rig("Pos_Axis");
    EXPECT_NEAR(velocity[0].get<float>(), 0.0f, 1e-6f);
    EXPECT_NEAR(velocity[1].get<float>(), 0.0f, 1e-6f);
    const Json aimed = Send({{"cmd", "find"}, {"path", kBottle}})["screen"];
    EXPECT_NEAR(aimed[0].get<float>(), scope[0].get<float>(), 2.0f);
    EXPECT_NEAR(aimed[1].get<float>(), scope[1].get<float>(), 2.0f);
    ExpectTheBottleBreaks(x, y);
}

}  // namespace
}  // namespace qf
