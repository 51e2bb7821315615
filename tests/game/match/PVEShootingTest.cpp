// PVE stages played end to end in the game scene with the real bow rig, arrows and targets, the way
// a script plays: draw, put the bullseye under the scope, loose, and let the arrow report its score
// to the HUD. An arrow aimed at the bullseye's centre lands in the gold (8 to 10 points).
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
    Json Send(const Json& command) {
        Json answer = driver.Handle(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
        return answer;
    }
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
    // One arrow into the bullseye; true once the HUD has its score.
    bool ShootTheBull() {
        const int before = panel()->NowPoint;
        const int arrowsBefore = panel()->NowArrows;
        if (!StepUntil([&] { return Rig("playerState") == 0 && rig().enabled(); }, 600)) return false;
        Pointer("down");
        if (!StepUntil([&] { return Rig("playerState") == 2; }, 300)) return false;
        Step(2);
        const char* bull = "World/TargetParent/Target_7/10";
        const Json scope = Rig("m_pos1");
        const Json onScreen = Send({{"cmd", "find"}, {"path", bull}})["screen"];
        const Json shift = Rig("shift");
        const float sx = shift[0].get<float>() + (onScreen[0].get<float>() - scope[0].get<float>()) / 768.0f;
        const float sy = shift[1].get<float>() + (onScreen[1].get<float>() - scope[1].get<float>()) / 1366.0f;
        Send({{"cmd", "set"}, {"path", "Player"}, {"component", "Player"},
              {"value", {{"shift", {sx, sy}}, {"Pos_Axis", {0, 0}}}}});
        Step(3);
        Pointer("up");
        return StepUntil([&] { return panel()->NowPoint > before || panel()->NowArrows != arrowsBefore; }, 600);
    }
};

TEST_F(PVEShooting, AnArrowStageIsWonWithThreeStarsBeforeTheArrowsRunOut) {
    // Every arrow lands in the gold (8 to 10).
    StartStage(BoardStage(5, 8, 16, 24));
    for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(ShootTheBull()) << "shot " << shot;
    EXPECT_GE(panel()->NowPoint, 24);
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
    EXPECT_GE(first, 8);
    EXPECT_LE(first, 10);
    Seconds(2.0f);
    ASSERT_TRUE(Showing("UIManager/UISupplePanel/This_Ga"));
    EXPECT_FALSE(rig().enabled());
    save().SetPlayerDiamond(10);
    Click("UIManager/UISupplePanel/This_Ga/Img_BG/BtnBuy");
    EXPECT_TRUE(rig().enabled());
    EXPECT_EQ(panel()->NowArrows, 3);
    ASSERT_TRUE(ShootTheBull());
    EXPECT_GE(panel()->NowPoint, first + 8);
    EXPECT_EQ(panel()->ResultStar, 2);
    EXPECT_EQ(panel()->NowArrows, 2);
    Seconds(2.0f);
    EXPECT_TRUE(gm().OnceGameStart);  // arrows left and the third star not reached: play on
}

}  // namespace
}  // namespace qf::test
