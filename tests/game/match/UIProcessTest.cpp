// The match screens in the real game program under the driver, the way a script plays: the title
// is tapped, a stage is played to three stars by its scores, the result screen is tapped through,
// and a stage is paused and left.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

using Json = nlohmann::json;

// Plays matches in a separate headless game process, sending JSON commands and judging the game by
// its replies. Each test waits for GameScene, taps the title and steps frames until the opening
// has passed; two then start a stage of their own and play or leave it. Waits are counted in
// stepped frames, so each must outlast the fade, banner or ending it covers.
class UIProcess : public ::testing::Test {
protected:
    Json Call(const std::string& path, const std::string& component, const std::string& method, Json args = Json::array()) {
        return game.Send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
    }
    Json Get(const std::string& path, const std::string& component, const std::string& field) {
        return game.Send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    // Comparing with true, instead of converting, makes a reply whose field is not a boolean count
    // as inactive.
    bool Active(const std::string& path) { return game.Send({{"cmd", "find"}, {"path", path}})["activeInHierarchy"] == true; }
    Json Click(const std::string& path) { return game.Send({{"cmd", "click"}, {"path", path}}); }
    // Adding 0.5 rounds to the nearest frame at 30 per second: 1.4 s gives 42 frames, even if the
    // product falls just below 42.
    void Seconds(double s) { game.Send({{"cmd", "step"}, {"frames", static_cast<int>(s * 30 + 0.5)}, {"dt", 1.0 / 30}}); }
    bool ReachGameScene() {
        // Looks at the scene before each step and gives up with false after 600 tries. Once the
        // scene is there, two more frames run before a test touches it.
        for (int i = 0; i < 600; ++i) {
            if (game.Send({{"cmd", "scene"}})["name"] == "GameScene") {
                game.Send({{"cmd", "step"}, {"frames", 2}});
                return true;
            }
            game.Send({{"cmd", "step"}});
        }
        return false;
    }
    void StartStage(const std::string& id) {
        Json stage = Call("DataManager", "DataManager", "ReadDataPrefab", {id});
        ASSERT_TRUE(stage["result"].is_object()) << stage;
        // Json::array makes the one-element argument list explicit; plain braces around a single
        // Json value may be taken as a copy instead, depending on the compiler.
        ASSERT_EQ(Call("GameManager", "GameManager", "GameStart_PVE", Json::array({stage["result"]}))["ok"], true);
    }

    static constexpr const char* kPanel = "UIManager/UIPVEFightPanel";
    TempDir data;
    // Declared after the folder because its arguments use the folder's path; members are destroyed
    // in reverse order, so the game object goes before the folder does.
    GameProcess game{{"--headless", "--driver", "--data-dir", data.path(), "--seed", "5"}};
};

TEST_F(UIProcess, TheTitleTapStartsTheGame) {
    ASSERT_TRUE(ReachGameScene());
    EXPECT_TRUE(Active("UIManager/GaGameTitle"));
    EXPECT_EQ(Click("UIManager/GaGameTitle")["ok"], true);
    Seconds(1.4);
    EXPECT_FALSE(Active("UIManager/GaGameTitle"));
    EXPECT_EQ(Get("GameManager", "GameManager", "OnceGameStart"), true);
    // With a fresh data folder, the title tap leads straight into stage 1.
    EXPECT_EQ(Get("GameManager", "GameManager", "NowStageData")["StageID"], 1);
    EXPECT_EQ(Get("AdsManager", "AdsManager", "isInitAds"), true);
    Seconds(1.2);
    EXPECT_FALSE(Active("UIManager/ImgFlash"));
}

TEST_F(UIProcess, AStagePlayedToThreeStarsPaysItsCoins) {
    ASSERT_TRUE(ReachGameScene());
    Click("UIManager/GaGameTitle");
    Seconds(2.5);
    // Stage 2's thresholds, reached with three scores.
    StartStage("2");
    Seconds(3.6);
    // Without a "field", the reply holds the component's fields as one object.
    const Json p = game.Send({{"cmd", "get"}, {"path", kPanel}, {"component", "UIPVEFightPanel"}})["value"];
    ASSERT_TRUE(p.is_object()) << p;
    const int star3 = p["Star3_Need"].get<int>();
    ASSERT_GT(star3, 0);
    // Read before any score, so the payment can be checked as a difference.
    const int money = Get("DataManager", "SaveManager", "playerData")["PlayerMoney"].get<int>();
    for (int i = 0; i < 3 && Get("GameManager", "GameManager", "OnceGameStart") == true; ++i) {
        // Rounds a third of the threshold up, so three scores reach it: for 20, each is 7 and the
        // sum is 21. The loop stops early if the match has already ended.
        Call(kPanel, "UIPVEFightPanel", "GetScore", {(star3 + 2) / 3});
        Seconds(1.8);
    }
    EXPECT_EQ(Get(kPanel, "UIPVEFightPanel", "ResultStar"), 3);
    EXPECT_EQ(Get("GameManager", "GameManager", "OnceGameStart"), false);
    Seconds(5.3);
    ASSERT_TRUE(Active(std::string(kPanel) + "/ResultPanel/SuccessPanel"));
    const int paid = Get(kPanel, "UIPVEFightPanel", "NewGetCoin").get<int>();
    EXPECT_GT(paid, 0);
    // The coins are in the save as soon as the success panel shows, before any button on it is
    // tapped.
    EXPECT_EQ(Get("DataManager", "SaveManager", "playerData")["PlayerMoney"], money + paid);
    // The panel itself takes a first tap; its menu button is clicked 0.6 s later.
    EXPECT_EQ(Click(std::string(kPanel) + "/ResultPanel/SuccessPanel")["ok"], true);
    Seconds(0.6);
    EXPECT_EQ(Click(std::string(kPanel) + "/ResultPanel/SuccessPanel/SP_BG/BtnSP_Menu")["ok"], true);
    EXPECT_EQ(Get(kPanel, "UIPVEFightPanel", "ResultType"), 1);
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(UIProcess, APausedStageLeftFromTheDialogFails) {
    ASSERT_TRUE(ReachGameScene());
    Click("UIManager/GaGameTitle");
    Seconds(2.5);
    StartStage("3");
    Seconds(3.6);
    ASSERT_EQ(Click(std::string(kPanel) + "/BtnReturnMenu")["ok"], true);
    // The return button opens this dialog and does not leave the stage by itself.
    EXPECT_TRUE(Active(std::string(kPanel) + "/GaWatchVideoForHelp"));
    ASSERT_EQ(Click(std::string(kPanel) + "/GaWatchVideoForHelp/WV_BG/WV_Btn_Leave")["ok"], true);
    // Leaving runs through the same 5.3 s wait as a won stage before its result panel is checked.
    Seconds(5.3);
    EXPECT_TRUE(Active(std::string(kPanel) + "/ResultPanel/FailedPanel"));
    EXPECT_EQ(Click(std::string(kPanel) + "/ResultPanel/FailedPanel/FP_BG/BtnFP_Retry")["ok"], true);
    Seconds(1.1);  // Retry starts the stage behind the fade to black
    EXPECT_EQ(Get("GameManager", "GameManager", "OnceGameStart"), true);
}

}  // namespace
}  // namespace qf::test
