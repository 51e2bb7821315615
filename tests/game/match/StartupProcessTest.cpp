// The real game program under the driver: it starts in the loading scene, switches to the game
// scene, and the managers answer through get and call.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

using Json = nlohmann::json;

class StartupProcess : public ::testing::Test {
protected:
    // The whole reply is returned, so a test can check "ok" for a call whose result does not
    // matter and "result" for one whose value does. `args` is a JSON array with one element per
    // parameter; the default passes none.
    Json Call(const std::string& path, const std::string& component, const std::string& method, Json args = Json::array()) {
        return game.Send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
    }
    Json Get(const std::string& path, const std::string& component, const std::string& field) {
        return game.Send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    // Steps until the game scene is the active one; false after `frames` frames.
    bool ReachGameScene(int frames = 600) {
        // The scene is asked for before each step, so a game scene that is already active costs no
        // frame.
        for (int i = 0; i < frames; ++i) {
            if (game.Send({{"cmd", "scene"}})["name"] == "GameScene") return true;
            game.Send({{"cmd", "step"}});
        }
        return false;
    }

    // The folder must be declared before the process: members are built in this order, and the
    // process takes the folder's path on its command line. Destruction runs the other way, so the
    // process object goes before its folder.
    TempDir data;
    GameProcess game{{"--headless", "--driver", "--data-dir", data.path(), "--seed", "11"}};
};

TEST_F(StartupProcess, TheLoadingSceneBringsUpTheGameScene) {
    // No step has been sent yet, so the first scene is still the active one.
    Json scene = game.Send({{"cmd", "scene"}});
    EXPECT_EQ(scene["name"], "Loading") << scene;
    ASSERT_TRUE(ReachGameScene());
    // The profile is loaded by the data owner's first frame.
    game.Send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(Get("DataManager", "SaveManager", "playerData")["PlayerMoney"], 2000);
    EXPECT_EQ(Get("AdsManager", "AdsManager", "adAppKey"), "7f4c6093");
    EXPECT_EQ(Get("AdsManager", "AdsManager", "_rewardedVideoAvailability"), true);
}

TEST_F(StartupProcess, TuningValuesAndTheWindThroughTheDriver) {
    ASSERT_TRUE(ReachGameScene());
    game.Send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(Get("ConfigureManager", "ConfigureManager", "Basic_HP"), 5);
    EXPECT_EQ(Get("ConfigureManager", "ConfigureManager", "GameZombieDistance_Danger"), 30);
    EXPECT_EQ(Get("ConfigureManager", "ConfigureManager", "StageCoinList").size(), 300u);
    EXPECT_EQ(Get("ConfigureManager", "ConfigureManager", "RateUsStageList"), Json::array({5, 12, 32, 60}));

    // Stage 15 (wind 8): the rig gets a power of 19 to 21 and a direction on either side.
    Json stage = Call("DataManager", "DataManager", "ReadDataPrefab", {"15"});
    ASSERT_TRUE(stage["result"].is_object()) << stage;
    // GetWind is called without starting a match, so the stage it works from is put in place by
    // hand: the object ReadDataPrefab returned goes back unchanged as NowStageData.
    EXPECT_EQ(game.Send({{"cmd", "set"}, {"path", "GameManager"}, {"component", "GameManager"},
                         {"field", "NowStageData"}, {"value", stage["result"]}})["ok"], true);
    EXPECT_EQ(Call("GameManager", "GameManager", "GetWind")["ok"], true);
    const double power = Get("Player", "Player", "WindPower").get<double>();
    const double direction = Get("Player", "Player", "WindJD").get<double>();
    EXPECT_GE(power, 19);
    EXPECT_LE(power, 21);
    // Both ranges leave out their upper end: 30 and 119.5 pass, 120 and 180 fail, 240 passes and
    // 300 fails.
    EXPECT_TRUE((direction >= 30 && direction < 120) || (direction >= 240 && direction < 300)) << direction;
}

TEST_F(StartupProcess, TheDataLayersOperationsAnswerThroughTheDriver) {
    ASSERT_TRUE(ReachGameScene());
    game.Send({{"cmd", "step"}, {"frames", 2}});
    // A line that cannot be read as a stage is not a failed command: the call answers ok with a
    // null result.
    Json parsed = Call("DataManager", "DataManager", "StrToStageData", {"not a stage line"});
    EXPECT_EQ(parsed["ok"], true) << parsed;
    EXPECT_TRUE(parsed["result"].is_null());
    EXPECT_EQ(Call("DataManager", "DataManager", "GetBowPower")["result"], 1.0);
    // The order of this pair matters: the first unlock of 2 changes the profile and returns true,
    // the second finds it already unlocked and returns false.
    EXPECT_EQ(Call("DataManager", "SaveManager", "UnlockEquipment", {2})["result"], true);
    EXPECT_EQ(Call("DataManager", "SaveManager", "UnlockEquipment", {2})["result"], false);
    EXPECT_EQ(Call("DataManager", "SaveManager", "TimeEquipment", {110, 1800})["ok"], true);
    EXPECT_EQ(Get("DataManager", "SaveManager", "playerData")["NowChooseBow"], 110);
    EXPECT_EQ(Call("DataManager", "SaveManager", "ChallengeMissionDataChange", {1, 2})["ok"], true);
    EXPECT_EQ(Get("DataManager", "SaveManager", "isFristMissionSuccess"), true);
    // From Monday 2026-03-09 08:00 to the next Monday 09:00: one hour.
    EXPECT_EQ(Call("DataManager", "SaveManager", "GetSubSpan", {"2026-03-09 08:00:00", 1})["result"], 3600);

    // Unlocking all stages from the match controller records 1 to 14.
    EXPECT_EQ(Call("GameManager", "GameManager", "UnlockAllStages", {15})["ok"], true);
    // Stage 1 was already recorded by the ChallengeMissionDataChange call above; it is one of the
    // 14, so the size is 14 and not 15.
    EXPECT_EQ(Get("DataManager", "SaveManager", "playerData")["ChallengeMissionData"].size(), 14u);
    EXPECT_EQ(Call("AudioManager", "AudioManager", "CreateAudio", {21, false, 0})["ok"], true);
    game.Send({{"cmd", "step"}});
    // A playing sound is an object under the AudioManager named after its cue, so finding this
    // path also shows which sound number 21 chose.
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"path", "AudioManager/拉弓音效1"}})["found"], true);
}

TEST_F(StartupProcess, AStageStartsFromTheDriverAndItsRewardIsPaid) {
    ASSERT_TRUE(ReachGameScene());
    game.Send({{"cmd", "step"}, {"frames", 2}});
    Json stage = Call("DataManager", "DataManager", "ReadDataPrefab", {"2"});
    // Json::array makes the one-element argument list explicit. Plain braces around a single Json
    // value may copy the object itself instead of wrapping it, and the call would then get no
    // list.
    EXPECT_EQ(Call("GameManager", "GameManager", "GameStart_PVE", Json::array({stage["result"]}))["ok"], true);
    EXPECT_EQ(Get("GameManager", "GameManager", "OnceGameStart"), true);
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"path", "UIManager/UIPVEFightPanel"}})["found"], true);

    // A double-coin video watched to its end pays the extra coins once.
    const int money = Get("DataManager", "SaveManager", "playerData")["PlayerMoney"].get<int>();
    // The amount to pay and, below, the watchVideoState are set by hand because no result screen
    // was played through to fill them in.
    game.Send({{"cmd", "set"}, {"path", "UIManager/UIPVEFightPanel"}, {"component", "UIPVEFightPanel"},
               {"field", "NewGetCoin"}, {"value", 180}});
    EXPECT_EQ(Call("AdsManager", "AdsManager", "ShowRewardVideo", {5})["ok"], true);
    game.Send({{"cmd", "set"}, {"path", "GameManager"}, {"component", "GameManager"}, {"field", "watchVideoState"},
               {"value", 5}});
    // The reward arrives after the close here, so the payment must not depend on the video still
    // being open.
    Json ads = game.Send({{"cmd", "ads"}, {"events", {"opened", "closed", "rewarded"}}});
    EXPECT_EQ(ads["delivered"], Json::array({"opened", "closed", "rewarded"})) << ads;
    EXPECT_EQ(ads["shows"], 1);
    game.Send({{"cmd", "step"}, {"frames", 3}});
    EXPECT_EQ(Get("DataManager", "SaveManager", "playerData")["PlayerMoney"], money + 180);
    EXPECT_EQ(Get("GameManager", "GameManager", "watchVideoState"), 1);
}

}  // namespace
}  // namespace qf::test
