// The AI archer in a duel in the game scene: which target it chooses, that it chooses again when
// its target goes down (to its own arrow or to the player's), that its aim stays on a moving target,
// and its pause before each shot.
#include "DuelWorld.h"
#include <set>

namespace qf::test {
namespace {

class AIArcher : public DuelWorld {
protected:
    // A duel whose AI waits long enough before its first arrow for a test to look at its choices.
    void StartSlowDuel(int ratio) {
        WriteSettings(R"({"aiPauseMin": 30, "aiPauseMax": 31, "aiAimError": 0, "aiRatio": )" + std::to_string(ratio) +
                      "}");
        ASSERT_TRUE(StartDuel());
        ASSERT_EQ(gm().TargetList.size(), 4u);
    }
    static Vector3 MassOf(TargetPrefab* target) { return target->transform()->Find("Mass")->position(); }
};

// The field: balloons worth 6 and 6, then boards worth 10 and 10. Best mode takes the first 10,
// first-found mode the first live scoring target; shot targets and targets worth nothing are passed
// over; with none left the choice stays.
TEST_F(AIArcher, ChoosesTheBestOrTheFirstLiveScoringTarget) {
    ASSERT_NO_FATAL_FAILURE(StartSlowDuel(0));
    struct Case {
        int ratio;
        std::set<size_t> shot, worthless;
        size_t chosen;
    };
    const Case cases[] = {
        {0, {}, {}, 0},         {100, {}, {}, 2},      {0, {0}, {}, 1},     {0, {0}, {1}, 2},
        {100, {2}, {}, 3},      {100, {2, 3}, {}, 0},  {0, {0, 1, 2}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ratio " + std::to_string(c.ratio) + ", case chosen " + std::to_string(c.chosen));
        for (size_t k = 0; k < 4; ++k) {
            Target(k)->Shooted = c.shot.count(k) > 0;
            Target(k)->Score = c.worthless.count(k) ? 0 : (k < 2 ? 6 : 10);
        }
        ai().Skill.Ratio = c.ratio;
        ai().NewSearchTarget();
        EXPECT_EQ(ai().NowChooseTarget.get(), Target(c.chosen));
    }
    for (size_t k = 0; k < 4; ++k) Target(k)->Shooted = true;
    ai().NewSearchTarget();
    EXPECT_EQ(ai().NowChooseTarget.get(), Target(3)) << "no live target: the last choice stays";
}

// The player's arrow takes the AI's balloon before the AI shoots: it turns to the next one.
TEST_F(AIArcher, ChoosesAgainWhenThePlayerShootsItsTarget) {
    ASSERT_NO_FATAL_FAILURE(StartSlowDuel(0));
    ASSERT_EQ(ai().NowChooseTarget.get(), Target(0));
    ASSERT_EQ(Find("World/TargetParent/Target_12"), Target(0)->gameObject()) << "the path names the first balloon";
    gm().SetTargetListPause();  // the balloon holds still for the scripted aim
    ASSERT_TRUE(PlayerShot("World/TargetParent/Target_12/Mass"));
    EXPECT_EQ(you().NowScore, 6);
    ASSERT_TRUE(Target(0)->Shooted);
    Step();
    EXPECT_EQ(ai().NowChooseTarget.get(), Target(1));
    EXPECT_EQ(rival().Arrow, 5) << "it has not shot yet";
}

// Its own shot that breaks its balloon is scored for fighter 2, and then it chooses the next one.
TEST_F(AIArcher, ChoosesAgainAfterEachOfItsScoredShots) {
    WriteSettings(R"({"aiPauseMin": 4, "aiPauseMax": 5, "aiAimError": 0, "aiRatio": 0})");
    ASSERT_TRUE(StartDuel());
    ASSERT_EQ(ai().NowChooseTarget.get(), Target(0));
    ASSERT_TRUE(StepUntil([&] { return rival().Arrow == 4; }, 600));
    EXPECT_EQ(rival().AllScore, 6) << "a true aim breaks the balloon";
    EXPECT_TRUE(Target(0)->Shooted);
    EXPECT_EQ(ai().NowChooseTarget.get(), Target(1));
}

// The balloons bob and the middle board slides: the aim point stays on the chosen target's centre
// every frame, and the pivot faces it.
TEST_F(AIArcher, KeepsItsAimOnAMovingTarget) {
    ASSERT_NO_FATAL_FAILURE(StartSlowDuel(0));
    for (size_t k : {size_t(0), size_t(2)}) {
        for (TargetPrefab* t : {Target(0), Target(1)}) t->Shooted = k == 2;
        ai().NewSearchTarget();
        ASSERT_EQ(ai().NowChooseTarget.get(), Target(k));
        const Vector3 start = MassOf(Target(k));
        Vector3 before = start;
        float moved = 0;
        for (int frame = 0; frame < 90; ++frame) {
            Step();
            // The aim is taken in the AI's step of the frame, before or after the target's own.
            const Vector3 centre = MassOf(Target(k));
            moved = std::max(moved, glm::length(centre - start));
            const Vector3 sphere = ai().Sphere->transform()->position() - Vector3(0, ai().AimRevise, 0);
            ASSERT_LT(std::min(glm::length(sphere - centre), glm::length(sphere - before)), 1e-3f) << "frame " << frame;
            before = centre;
            const Vector3 pivot = ai().AimToWorld->transform()->position();
            const Vector3 facing = ai().AimToWorld->transform()->forward();
            ASSERT_GT(glm::dot(facing, glm::normalize(sphere - pivot)), 0.9999f) << "frame " << frame;
        }
        EXPECT_GT(moved, 0.3f) << "target " << k << " moved while it was watched";
    }
}

TEST_F(AIArcher, WaitsFiveSixOrSevenSecondsBeforeAShot) {
    AIPlayer& archer = ai();
    archer.Skill = AIData();
    std::set<int> seen;
    for (int draw = 0; draw < 300; ++draw) seen.insert(archer.DrawPause());
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
}

}  // namespace
}  // namespace qf::test
