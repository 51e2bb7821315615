// The bow rig between matches and around a relive: whatever state a match leaves it in (a full
// draw when the time ran out, a draw started by the finger that pressed pause), the next match and
// the relive take it over at rest, and the first press of the next stage draws the bow.
#include "ShootingWorld.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"

namespace qf::test {
namespace {

class RigHandOver : public ShootingWorld {
protected:
    static constexpr const char* kOffer = "UIManager/UISupplePanel/This_Ga";
    // A time stage of four seconds on the board: the time runs out during a held full draw, and
    // the relive offer comes up while the finger is still down.
    void RunOutOfTimeAtFullDraw() {
        StartStage(BoardStage(5, 10, 20, 30, 3, 4));
        ASSERT_TRUE(DrawToAim());
        Step(10);
        ASSERT_GT(CueCount(AudioEnum::拉弓音效3), 0) << "the held draw's loop plays";
        ASSERT_TRUE(StepUntil([&] { return Showing(kOffer); }, 600)) << "the relive offer";
        Pointer("up");
        Step();
    }
    void LeaveTheResult() {
        PassGameEnd();
        ASSERT_TRUE(Showing(Pve("ResultPanel/FailedPanel")));
        ASSERT_TRUE(Click(Pve("ResultPanel/FailedPanel/FP_BG/BtnFP_Menu")));
    }
    // The first press of a match draws the bow and the scope comes up without a jump of the aim.
    void ExpectTheFirstPressDraws() {
        ASSERT_TRUE(StepUntil([&] { return rig().enabled(); }, 600));
        Pointer("down");
        Step(2);
        EXPECT_EQ(RigState(), PlayerState::DrawBow) << "the first press of the stage does nothing";
        ASSERT_TRUE(StepUntil([&] { return RigState() == PlayerState::Aim; }, 300));
        Step(5);
        EXPECT_LT(glm::length(rig().shift), 0.01f) << "the aim was flung";
        Pointer("up");
        Step();
    }
};

TEST_F(RigHandOver, AMatchThatEndedDuringAFullDrawStartsTheNextAtRest) {
    RunOutOfTimeAtFullDraw();
    ASSERT_TRUE(Click(std::string(kOffer) + "/Img_BG/BtnClose"));  // no relive: "TIME UP"
    LeaveTheResult();
    StartStage(BoardStage(5, 10, 20, 30));
    ExpectRigAtRest();
    ExpectTheFirstPressDraws();
}

TEST_F(RigHandOver, TheReliveAfterTheTimeRanOutMidDrawResumesAtRestAndFiresNothingByItself) {
    RunOutOfTimeAtFullDraw();
    ASSERT_TRUE(Showing(std::string(kOffer) + "/Img_BG/BtnWV"));
    ASSERT_TRUE(Click(std::string(kOffer) + "/Img_BG/BtnWV"));
    WatchVideoToTheEnd();
    ASSERT_NEAR(panel()->GameTime, 15.0f, 0.1f) << "the relive's fifteen seconds";
    ASSERT_TRUE(rig().enabled());
    ExpectRigAtRest();
    // A quick tap on the range is a let-down: nothing is shot.
    Pointer("down");
    Step(2);
    Pointer("up");
    Step(30);
    EXPECT_EQ(ArrowsIn(ArrowState::Shoot), 0) << "the held arrow fired by itself";
    EXPECT_NE(RigState(), PlayerState::WaitForEnd);
    ExpectTheFirstPressDraws();
}

TEST_F(RigHandOver, AfterPauseAndLeaveTheNextStagesFirstPressDraws) {
    StartStage(BoardStage(5, 10, 20, 30));
    PassReadyGo();
    TapWithFinger(Pve("BtnReturnMenu"));
    ASSERT_TRUE(Showing(Pve("GaWatchVideoForHelp")));
    TapWithFinger(Pve("GaWatchVideoForHelp/WV_BG/WV_Btn_Leave"));
    ASSERT_FALSE(gm().OnceGameStart);
    LeaveTheResult();
    StartStage(BoardStage(5, 10, 20, 30));
    ExpectRigAtRest();
    ExpectTheFirstPressDraws();
}

}  // namespace
}  // namespace qf::test
