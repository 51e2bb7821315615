// PVE stages played end to end in the game scene with the real bow rig, arrows and targets, the way
// a script plays: draw, put the bullseye under the scope, loose, and let the arrow report its score
// to the HUD. An arrow aimed at the bullseye's centre scores 10.
#include "ShootingWorld.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Player.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

class PVEShooting : public ShootingWorld {};

TEST_F(PVEShooting, AnArrowStageIsWonWithThreeStarsBeforeTheArrowsRunOut) {
    StartStage(BoardStage(5, 8, 16, 24));
    for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(ShootTheBull()) << "shot " << shot;
    EXPECT_EQ(panel()->NowPoint, 30);
    EXPECT_EQ(panel()->ResultStar, 3);
    EXPECT_EQ(panel()->NowArrows, 2);
    Seconds(2.0f);
    EXPECT_FALSE(gm().OnceGameStart);
    EXPECT_TRUE(Logged("showMessage:FINISH"));
    PassGameEnd();
    EXPECT_TRUE(Showing(Pve("ResultPanel/SuccessPanel")));
    EXPECT_GT(panel()->NewGetCoin, 0);
}

TEST_F(PVEShooting, TheReliveHandsTheBowBackForThreeMoreArrows) {
    StartStage(BoardStage(1, 12, 16, 30));
    ASSERT_TRUE(ShootTheBull());
    const int first = panel()->NowPoint;
    EXPECT_EQ(first, 10);
    Seconds(2.0f);
    ASSERT_TRUE(Showing("UIManager/UISupplePanel/This_Ga"));
    EXPECT_FALSE(rig().enabled());
    save().SetPlayerDiamond(10);
    Click("UIManager/UISupplePanel/This_Ga/Img_BG/BtnBuy");
    EXPECT_TRUE(rig().enabled());
    EXPECT_EQ(panel()->NowArrows, 3);
    ASSERT_TRUE(ShootTheBull());
    EXPECT_EQ(panel()->NowPoint, first + 10);
    EXPECT_EQ(panel()->ResultStar, 2);
    EXPECT_EQ(panel()->NowArrows, 2);
    Seconds(2.0f);
    EXPECT_TRUE(gm().OnceGameStart);  // arrows left and the third star not reached: play on
}

TEST_F(PVEShooting, LeavingWhileAnArrowFliesFailsTheMatchAndItsLateScoreCountsForNothing) {
    // One point short of the first star; the arrow in the air would bring the stage's first win.
    StartStage(BoardStage(5, 30, 40, 50));
    PassReadyGo();
    Shoot(29);
    const int money = save().playerData.PlayerMoney;
    ASSERT_TRUE(DrawToAim());
    ASSERT_TRUE(AimAt(kBull));
    Pointer("up");
    Step();
    ASSERT_EQ(ArrowsIn(ArrowState::Shoot), 1) << "the arrow is on its way";
    ASSERT_TRUE(Click(Pve("BtnReturnMenu")));
    ASSERT_TRUE(Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Leave")));
    ASSERT_TRUE(StepUntil([&] { return ArrowsIn(ArrowState::Shoot) == 0; }, 300)) << "the arrow lands";
    EXPECT_TRUE(Logged("player arrow scored")) << "the arrow reported its score after the match had ended";
    PassGameEnd();
    EXPECT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    EXPECT_FALSE(Showing(Pve("ResultPanel/SuccessPanel")));
    EXPECT_EQ(panel()->ResultStar, 0);
    EXPECT_EQ(panel()->NowPoint, 29);
    EXPECT_EQ(panel()->NewGetCoin, 0);
    EXPECT_EQ(save().playerData.PlayerMoney, money);
    EXPECT_EQ(save().playerData.ChallengeMissionData.count(2), 0u) << "a left stage is not recorded";
    EXPECT_EQ(Events("StageCompleted"), 0);
    EXPECT_EQ(Events("StageFailed"), 1);
}

TEST_F(PVEShooting, AnArrowThatMissesIsRemovedOnceItStops) {
    StartStage(BoardStage(5, 30, 40, 50));
    ASSERT_TRUE(DrawToAim());
    // Well right of the board: the arrow flies on to the far wall ("Air").
    Send({{"cmd", "set"}, {"path", "Player"}, {"component", "Player"}, {"value", {{"shift", {0.3, 0}}, {"Pos_Axis", {0, 0}}}}});
    Step(3);
    Pointer("up");
    Step();
    ASSERT_EQ(ArrowsIn(ArrowState::Shoot), 1);
    ASSERT_TRUE(StepUntil([&] { return panel()->NowArrows == 4; }, 600)) << "the miss is reported";
    EXPECT_EQ(panel()->NowPoint, 0);
    Step();
    EXPECT_EQ(ArrowsIn(ArrowState::Finish), 0) << "the missed arrow is still in the scene";
    EXPECT_EQ(ArrowsIn(ArrowState::Shoot), 0);
    // The rig takes the next shot as usual, and that one lands.
    ASSERT_TRUE(ShootTheBull());
    EXPECT_GE(panel()->NowPoint, 8);
}

// A zombie stage of one zombie standing 30 units away: its fall clears the stage, and a head shot
// reaches the first star.
class ZombieShooting : public PVEShooting {
protected:
    void StartAndLooseAtTheHead() {
        StageData stage = Stage(5, 2, 0, 10, 20, 30);
        stage.TargetContect = BoardStage(0, 0, 0, 0).TargetContect;
        stage.TargetContect.replace(0, std::string("Target_7").size(), "Target_28");
        StartStage(stage);
        Seconds(5.0f);  // the cameras fly in, then the rig is on
        ASSERT_TRUE(DrawToAim());
        ASSERT_TRUE(AimAt("World/TargetParent/Target_28/10/Head"));
        Pointer("up");
    }
};

TEST_F(ZombieShooting, LeavingWhileTheArrowFliesFailsEvenWhenItFellsTheLastZombie) {
    StartAndLooseAtTheHead();
    Step();
    ASSERT_EQ(ArrowsIn(ArrowState::Shoot), 1);
    ASSERT_TRUE(Click(Pve("BtnReturnMenu")));
    ASSERT_TRUE(Click(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Leave")));
    ASSERT_TRUE(StepUntil([&] { return ArrowsIn(ArrowState::Shoot) == 0; }, 300));
    PassGameEnd();
    EXPECT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
    EXPECT_EQ(panel()->NowPoint, 0);
    EXPECT_NE(gm().gameZombieState, GameZombieState::Clear) << "a stage left is not cleared";
}

TEST_F(ZombieShooting, TheShotThatFellsTheLastZombieCountsAndEndsTheStage) {
    StartAndLooseAtTheHead();
    ASSERT_TRUE(StepUntil([&] { return !gm().OnceGameStart; }, 600)) << "the stage did not end";
    EXPECT_EQ(gm().gameZombieState, GameZombieState::Clear);
    EXPECT_EQ(panel()->NowPoint, 10) << "the clearing shot's score was dropped";
    EXPECT_EQ(panel()->ResultStar, 1);
    PassGameEnd();
    EXPECT_TRUE(Logged("showMessage:FINISH"));
    EXPECT_TRUE(Showing(Pve("ResultPanel/SuccessPanel")));
}

}  // namespace
}  // namespace qf::test
