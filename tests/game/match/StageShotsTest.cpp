// Shots on the authored stages and their targets, played in the game scene through the driver the
// way a script plays them (wind off, so that an arrow lands where the scope shows): what a hit on
// each kind of target is worth, and when and where its score comes.
#include "support/MatchUIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/SaveManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"

namespace qf::test {
namespace {

class StageShots : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        root().GM_NoWind = true;
        save().IsPassTutorial = true;
        Step();
    }
    // An authored stage, started as the driver's command starts it, past its ready-go.
    void Play(int id) {
        ASSERT_EQ(Send({{"cmd", "stage"}, {"id", id}})["stage"], id);
        PassReadyGo();
    }
    // A stage of the given targets (placement records without their motion: the templates' own).
    void PlayTargets(const std::vector<std::string>& records) {
        StageData stage = Stage(2, 1, 5, 100, 200, 300);
        for (const std::string& record : records)
            stage.TargetContect += (stage.TargetContect.empty() ? "" : ",") + record + "_[AnimationNumber:0]";
        StartStage(stage);
        PassReadyGo();
    }
    // Looses an arrow at `path` and waits for its score on the HUD: the points it brought, or -1.
    int ShotAt(const std::string& path) {
        const int before = panel()->NowPoint;
        const int arrows = panel()->NowArrows;
        if (!Loose(path)) return -1;
        if (!StepUntil([&] { return panel()->NowArrows != arrows; }, 600)) return -1;
        return panel()->NowPoint - before;
    }
    TargetPrefab* Target(const std::string& name) {
        GameObject* go = Find("World/TargetParent/" + name);
        return go ? go->GetComponent<TargetPrefab>() : nullptr;
    }
};

// Stage 11's layered shield loses a layer to each hit: 1, 3 and 5 points, 0.8 and then 0.6 of its
// size, and the third hit breaks it for good.
TEST_F(StageShots, TheLayeredShieldOfStageElevenBreaksLayerByLayer) {
    Play(11);
    TargetPrefab* shield = Target("Target_37");
    ASSERT_NE(shield, nullptr);
    const int scores[] = {1, 3, 5};
    const float scales[] = {0.8f, 0.6f};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        EXPECT_EQ(ShotAt("World/TargetParent/Target_37/Outer"), scores[hit]);
        if (hit < 2) {
            EXPECT_NEAR(shield->transform()->localScale().x, scales[hit], 1e-4f);
            EXPECT_FALSE(shield->Shooted) << "it comes back for the next layer";
        }
    }
    EXPECT_TRUE(shield->Shooted);
    Seconds(3.0f);
    EXPECT_TRUE(shield->Shooted) << "the last layer does not come back";
}

// An arrow through the exact centre of a bullseye touches every ring, the gold first: 10 points,
// on the boards of every ring target at the distances the stages use.
TEST_F(StageShots, AnArrowAtABullseyesExactCentreScoresTen) {
    Play(1);
    for (int shot = 0; shot < 3; ++shot) EXPECT_EQ(ShotAt("World/TargetParent/Target_6/10"), 10) << "shot " << shot;
}

// Every ring board, at the depths the stages use: five boards side by side, one arrow each.
class RingBoards : public StageShots, public ::testing::WithParamInterface<const char*> {};

TEST_P(RingBoards, EveryBoardsExactCentreScoresTen) {
    const char* boards[] = {"Target_6", "Target_7", "Target_8", "Target_11", "Target_33"};
    std::vector<std::string> records;
    for (int i = 0; i < 5; ++i)
        records.push_back(std::string(boards[i]) + "_" + std::to_string(4 * i - 8) + "_0_" + GetParam() + "_1_1_1_10_0");
    PlayTargets(records);
    for (const char* board : boards) EXPECT_EQ(ShotAt(std::string("World/TargetParent/") + board + "/10"), 10) << board;
}

INSTANTIATE_TEST_SUITE_P(Depths, RingBoards, ::testing::Values("30", "45", "84.7"));

// A popped balloon scores in the frame it bursts, and the arrow goes no farther: the closing view
// is the balloon's place, not the ground behind it.
TEST_F(StageShots, ABalloonScoresWhereAndWhenItBursts) {
    PlayTargets({"Target_12_0_0_30_1_1_1_5_0"});
    TargetPrefab* balloon = Target("Target_12");
    ASSERT_NE(balloon, nullptr);
    const int before = panel()->NowPoint;
    ASSERT_TRUE(StepUntil([&] { return rig().NowArrow && rig().enabled(); }, 600));
    const Ref<Arrow> arrow = rig().NowArrow;
    ASSERT_TRUE(Loose("World/TargetParent/Target_12/Skin"));
    ASSERT_TRUE(StepUntil([&] { return balloon->Shooted; }, 300));
    EXPECT_EQ(panel()->NowPoint, before + 5) << "the score comes with the burst";
    EXPECT_TRUE(Showing(Pve("Txt_GetScore1")));
    // The flight ends at the balloon: the arrow vanished with it and, like every vanished arrow,
    // is gone (one flying on would still be in the air).
    EXPECT_FALSE(arrow) << "the flight went on past the balloon";
}

// A balloon in front of a board: the arrow flies on through the balloon into the board, which
// scores both together.
TEST_F(StageShots, ABalloonInFrontOfABoardScoresWithTheBoard) {
    // The board stands on the line from the eye through the balloon's skin.
    PlayTargets({"Target_12_0_3_30_1_1_1_5_0", "Target_43_0_2.567_40_1_1_1_5_0"});
    EXPECT_EQ(ShotAt("World/TargetParent/Target_12/Skin"), 10);
    EXPECT_TRUE(Target("Target_12")->Shooted);
}

}  // namespace
}  // namespace qf::test
