// PVE stages played end to end in the game scene with the real bow rig, arrows and targets, the way
// a script plays: draw, put the bullseye under the scope, loose, and let the arrow report its score
// to the HUD. An arrow aimed at the bullseye's centre scores 10.
#include "support/MatchUIWorld.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Player.h"
#include <functional>
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

class PVEShooting : public MatchUIWorld {
protected:
    // A stage of one ring board 30 units down the range, without wind.
    static StageData BoardStage(int arrows, int star1, int star2, int star3) {
        StageData stage = Stage(2, 1, arrows, star1, star2, star3);
        stage.TargetContect =
            "Target_7_0_0_30_1_1_1_0_0_[AnimationNumber:0] [IsLoop:False] [LoopIgnore:False] [LoopFromFirst:False] "
            "[IsOverTurn:False] [MoveDistance:0] [MoveTime:0] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] "
            "[RotateTime:0] [OverTurnTime:0] [StandWaitTime:0] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] "
            "[RockNumber:0] [JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:0] "
            "[BabyOutsideScore:0] [BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";
        return stage;
    }

    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        Step();
    }
    // One arrow into the bullseye; true once the HUD has its score.
    bool ShootTheBull() {
        const int before = panel()->NowPoint;
        const int arrowsBefore = panel()->NowArrows;
        if (!Loose("World/TargetParent/Target_7/10")) return false;
        return StepUntil([&] { return panel()->NowPoint > before || panel()->NowArrows != arrowsBefore; }, 600);
    }
};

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

}  // namespace
}  // namespace qf::test
