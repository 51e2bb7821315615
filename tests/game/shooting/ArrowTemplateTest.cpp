// Arrows against the authored target templates: ring boards score by the ring, animals by the body
// part, balloons pop (the arrow flies on only toward another target), bottles break and take the
// arrow with them.
#include "PlayerRange.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "game/shooting/Arrow.h"
#include "game/targets/TargetPrefab.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

const Vector3 kEye{0, 6.8f, 0};

class ArrowTemplateTest : public ::testing::Test {
protected:
    // The template `name` placed so that its child `part` sits at `at`.
    TargetPrefab* Place(const std::string& name, const std::string& part, const Vector3& at) {
        GameObject* target = Instantiate(Resources::LoadPrefab(name));
        if (!target) return nullptr;
        const Vector3 offset = target->transform()->Find(part)->position() - target->transform()->position();
        target->transform()->SetPosition(at - offset);
        return target->GetComponent<TargetPrefab>();
    }
    // Runs until the arrow has reported its score (an arrow that vanished is gone by then).
    bool Finish(Arrow* arrow) {
        Ref<Arrow> a(arrow);
        return range.RunUntil([a] { return !a || a->arrowState == ArrowState::Finish; }, 600);
    }

    PlayerRange range;
};

struct RingShot {
    float offset;  // from the board's centre, to the right
    int ring;
};

class ArrowRingBoardTest : public ArrowTemplateTest, public ::testing::WithParamInterface<RingShot> {};

TEST_P(ArrowRingBoardTest, TheRingBoardScoresTheRingHit) {
    const RingShot shot = GetParam();
    TargetPrefab* board = Place("Target_6", "Mass", {0, 6.8f, 30});
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->ScoringRing);
    Arrow* arrow = range.LaunchArrow(kEye + Vector3(shot.offset, 0, 0));
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(arrow->ScoringRingScore, shot.ring);
    ASSERT_EQ(range.services.playerScores.size(), 1u);
    EXPECT_EQ(range.services.playerScores[0], arrow->ScoringRingScore);
    EXPECT_EQ(arrow->transform()->parent(), board->transform());
}

INSTANTIATE_TEST_SUITE_P(Offsets, ArrowRingBoardTest,
                         // Ring n of Target_6 has radius 0.12 x (11 - n).
                         ::testing::Values(RingShot{0.0f, 10}, RingShot{0.05f, 10}, RingShot{0.3f, 8},
                                           RingShot{0.45f, 7}, RingShot{0.7f, 5}, RingShot{1.15f, 1}));

TEST_F(ArrowTemplateTest, ABoardMissedEndsOnTheCatchAll) {
    range.AddCatchAll(70.0f);
    Place("Target_6", "Mass", {0, 6.8f, 30});
    const Ref<Arrow> arrow(range.LaunchArrow(kEye + Vector3(3.0f, 0, 0)));
    ASSERT_TRUE(range.RunUntil([&] { return arrow->transform()->position().z > 31.0f; }, 600));
    EXPECT_TRUE(arrow->CollisionGaList.empty()) << "the board was touched";
    ASSERT_TRUE(Finish(arrow.get()));
    EXPECT_EQ(range.services.playerScores, std::vector<int>{0});
    EXPECT_FALSE(arrow) << "the missed arrow is still in the scene";
}

TEST_F(ArrowTemplateTest, TheDeersHeadIsWorthTheMost) {
    TargetPrefab* deer = Place("Target_25", "10/Head", {0, 6.8f, 30});
    ASSERT_NE(deer, nullptr);
    ASSERT_TRUE(deer->Animal);
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(arrow->AnimalScore, 10);
    EXPECT_TRUE(deer->Shooted);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{10});
}

TEST_F(ArrowTemplateTest, AntlersAreWorthNothing) {
    TargetPrefab* deer = Place("Target_25", "0/Tine0", {0, 6.8f, 30});
    Arrow* arrow = range.LaunchArrow(kEye, {0, 0, 1});
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(arrow->AnimalScore, 0);
    EXPECT_FALSE(deer->Shooted);
}

TEST_F(ArrowTemplateTest, ABalloonPopsAndTheFlightEndsWithIt) {
    range.AddCatchAll(60.0f);
    TargetPrefab* balloon = Place("Target_12", "Skin", {0, 6.8f, 20});
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(balloon->Balloon);
    const Ref<Arrow> arrow(range.LaunchArrow(kEye));
    int frames = 0;
    for (; range.services.playerScores.empty() && frames < 600; ++frames) range.Frame();
    EXPECT_TRUE(balloon->Shooted);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{balloon->Score});
    // Nothing lies beyond the balloon: the flight ends there (20 out, 0.2 s), not at the wall at 60.
    EXPECT_LT(static_cast<float>(frames) * PlayerRange::kDt, 0.35f);
    EXPECT_FALSE(arrow) << "the arrow vanished with the balloon and is gone";
}

TEST_F(ArrowTemplateTest, ABottleBreaksAndTakesTheArrow) {
    TargetPrefab* bottle = Place("Target_1", "Body", {0, 6.8f, 25});
    ASSERT_NE(bottle, nullptr);
    ASSERT_TRUE(bottle->FragileCargo);
    const Ref<Arrow> arrow(range.LaunchArrow(kEye));
    ASSERT_TRUE(Finish(arrow.get()));
    EXPECT_TRUE(bottle->Shooted);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{bottle->Score});
    EXPECT_FALSE(arrow) << "the arrow went with the bottle";
}

}  // namespace
}  // namespace qf
