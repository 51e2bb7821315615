/*
 * Runs the match headlessly to check how it keeps track of its targets: joining, the zombie
 * distance watch, kills, removal, and pausing. Tests start a stage, place targets under the
 * match's target parent, and move them by hand instead of waiting for them to walk. A target
 * enters TargetList on its first frame, so a frame must pass between placing it and expecting the
 * match to react. The zombie state then goes from Begin to Danger to Dead, or to Clear when the
 * last zombie is killed.
 */
#include "MatchWorld.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/runtime/ConfigureManager.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Counts whole-line matches, so a line that merely contains the text is not counted. The tests use
// it to show that a result message was sent once and not again on later frames.
size_t CountLines(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const LogLine& l : log.lines())
        if (l.text == text) ++n;
    return n;
}

class Targets : public ::testing::Test {
protected:
    Targets() {
        m.Launch();
        m.PassTutorial();
    }
    // A plain target standing at depth z; it joins the match on its first frame.
    TargetPrefab* Place(float z, const char* name = "Target_28") {
        // The depth is local to the target parent. The component's fields are set before the first
        // frame, which is when the match takes the target in.
        GameObject* go = m.world.scene().CreateGameObject(name, m.gm().TargetParent->transform());
        go->transform()->SetLocalPosition(Vector3(0, 0, z));
        auto* t = go->AddComponent<TargetPrefab>();
        t->Animal = true;
        return t;
    }
    void MoveTo(TargetPrefab* t, float z) { t->transform()->SetLocalPosition(Vector3(0, 0, z)); }
    // The limits are read from the current configuration, so the tests follow the tuning values
    // instead of repeating them.
    float danger() const { return static_cast<float>(ConfigureManager::Current().GameZombieDistance_Danger); }
    float dead() const { return static_cast<float>(ConfigureManager::Current().GameZombieDistance_Dead); }

    MatchWorld m{CurrentTestName()};
};

TEST_F(Targets, TargetsJoinTheMatchOnTheirFirstFrame) {
    m.StartStage(5, StageKind::Zombie, 0.0f);
    TargetPrefab* a = Place(90);
    TargetPrefab* b = Place(100);
    EXPECT_TRUE(m.gm().TargetList.empty());
    m.Frame();
    ASSERT_EQ(m.gm().TargetList.size(), 2u);
    // The list keeps the order in which the targets were made.
    EXPECT_EQ(m.gm().TargetList[0].get(), a);
    EXPECT_EQ(m.gm().TargetList[1].get(), b);
    EXPECT_EQ(m.gm().ZombieNumber, 2);
}

TEST_F(Targets, TheFirstUnshotZombieWithinTheDangerDistanceRaisesTheWarning) {
    m.StartStage(5, StageKind::Zombie, 0.0f);
    TargetPrefab* far = Place(90);
    TargetPrefab* shotButClose = Place(90);
    TargetPrefab* near = Place(90);
    m.Frame();
    // At depth 3 this target would raise the warning if it still counted; being marked as shot
    // takes it out of the watch.
    shotButClose->Shooted = true;
    MoveTo(shotButClose, 3);
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Begin);  // the shot one does not count
    MoveTo(near, danger());
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Danger);
    EXPECT_GT(m.pve()->ShowRedPanelIntervalTime, 0);
    EXPECT_TRUE(m.gm().OnceGameStart);
    (void)far;
}

TEST_F(Targets, AZombieThatJumpsPastBothDistancesEndsTheMatchOnTheNextFrame) {
    m.StartStage(5, StageKind::Zombie, 0.0f);
    TargetPrefab* z = Place(90);
    m.Frame();
    // One unit inside the dead distance is inside the danger distance as well. The state still
    // moves one step per frame, so the first frame gives Danger with the match running and the
    // second gives Dead.
    MoveTo(z, dead() - 1);
    LogCapture log;
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Danger);
    EXPECT_TRUE(m.gm().OnceGameStart);
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Dead);
    EXPECT_FALSE(m.gm().OnceGameStart);
    // The zombie stays inside the dead distance for this half second, yet the message must appear
    // once.
    m.Run(0.5f);
    EXPECT_EQ(CountLines(log, "showMessage:YOU ARE DEAD"), 1u);
    // Dead is final: the watch stops, a late kill changes nothing.
    z->Shooted = true;
    m.gm().OneTargetDead();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Dead);
}

TEST_F(Targets, TheDangerDistanceIsComparedIncludingItsValue) {
    m.StartStage(5, StageKind::Zombie, 0.0f);
    // A hundredth beyond the limit is still outside. The first frame lets the target join, the
    // second lets the watch see it; exactly at the limit it counts as inside.
    TargetPrefab* z = Place(danger() + 0.01f);
    m.Frame();
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Begin);
    MoveTo(z, danger());
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Danger);
    MoveTo(z, dead() + 0.01f);
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Danger);
    MoveTo(z, dead());
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Dead);
}

TEST_F(Targets, OnlyZombieStagesAreWatched) {
    m.StartStage(3, StageKind::Time, 0.0f);
    // Depth 1 would set off the watch on a zombie stage; here two frames pass and nothing changes.
    Place(1);
    m.Frame();
    m.Frame();
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Begin);
    EXPECT_TRUE(m.gm().OnceGameStart);
}

TEST_F(Targets, RemovedTargetsAreSkipped) {
    m.StartStage(5, StageKind::Zombie, 0.0f);
    TargetPrefab* gone = Place(90);
    Place(90);
    m.Frame();
    m.world.scene().DestroyImmediate(gone->gameObject());
    m.Frame();
    // The destroyed target keeps its slot as an empty reference: the list still holds two entries
    // and the first tests false. Code that walks TargetList must check each entry, as the pause
    // and play calls below do with this same list.
    ASSERT_EQ(m.gm().TargetList.size(), 2u);
    EXPECT_FALSE(m.gm().TargetList[0]);
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Begin);
    m.gm().SetTargetListPause();
    m.gm().SetTargetListPlay();
}

TEST_F(Targets, KillingTheLastZombieEndsTheMatchWithFinish) {
    m.StartStage(5, StageKind::Zombie, 0.0f);
    TargetPrefab* a = Place(90);
    TargetPrefab* b = Place(95);
    m.Frame();
    // The warning is raised first, so that the kills have a running red panel to end.
    MoveTo(a, danger() - 1);
    m.Frame();
    ASSERT_EQ(m.gm().gameZombieState, GameZombieState::Danger);
    LogCapture log;
    a->AnimalDead();
    b->AnimalDead();
    m.Run(0.5f);
    EXPECT_EQ(m.gm().gameZombieState, GameZombieState::Clear);
    EXPECT_LE(m.pve()->ShowRedPanelIntervalTime, 0);
    EXPECT_EQ(CountLines(log, "showMessage:FINISH"), 1u);
}

// A shot stops every target's motion program and its tweens, and its end lets them go on.
TEST_F(Targets, AShotPausesTheTargetsMotionAndItsEndResumesIt) {
    m.StartStage(2, StageKind::Arrow, 0.0f);
    TargetPrefab* t = Place(40, "Target_6");
    auto* motion = t->gameObject()->AddComponent<TargetAnimation>();
    m.Frame();
    GameObject* wait = m.world.scene().CreateGameObject("wait");
    // The wait object is not a child of the target, so its tween stands still during a shot
    // because the pause reaches Ga_Wait through the motion program.
    motion->Ga_Wait = wait;
    // Linear, 10 units in 10 seconds: about 1 unit after the first second, well over the 0.5
    // checked below. While paused the position must stay exactly equal, not just close.
    Tweens::LocalMoveX(t->transform(), 10.0f, 10.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(wait->transform(), 10.0f, 10.0f).SetEase(Ease::Linear);
    m.Run(1.0f);
    const float x = t->transform()->localPosition().x;
    const float waitX = wait->transform()->localPosition().x;
    EXPECT_GT(x, 0.5f);
    m.gm().SetTargetListPause();
    EXPECT_TRUE(motion->IsPause);
    m.Run(1.0f);
    EXPECT_EQ(t->transform()->localPosition().x, x);
    EXPECT_EQ(wait->transform()->localPosition().x, waitX);
    m.gm().SetTargetListPlay();
    EXPECT_FALSE(motion->IsPause);
    m.Run(1.0f);
    EXPECT_GT(t->transform()->localPosition().x, x);
    EXPECT_GT(wait->transform()->localPosition().x, waitX);
}

// The stage's placement string makes its targets, which then count as live.
TEST_F(Targets, AStagesPlacementStringMakesItsTargets) {
    // The placement string names its templates, so they have to be in the data manager's list
    // before the stage starts. A name that does not load is left out.
    for (const char* name : {"Target_21", "Target_22", "Target_28", "Target_32", "Target_6"})
        if (GameObject* t = Resources::LoadPrefab(name)) DataManager::_inst->TargetPrefabList.emplace_back(t);
    StageData stage;
    stage.StageID = 9;
    stage.StageType = StageKind::Zombie;
    // Two copies of Target_28, at (0, 0, 90) and (3, 0, 100). The farther one is why TargetRange
    // must reach at least 100.
    stage.TargetContect = "Target_28_0_0_90_1_1_1_10_0_[AnimationNumber:0],Target_28_3_0_100_1_1_1_10_0_[AnimationNumber:0]";
    m.gm().GameStart_PVE(stage);
    m.Frame();
    EXPECT_EQ(m.gm().ZombieNumber, 2);
    EXPECT_EQ(m.gm().TargetList.size(), 2u);
    EXPECT_GE(m.gm().TargetRange, 100);
    m.Frame();
    // The air object stands 40 beyond the range: a range of 100 puts it at depth 140.
    EXPECT_EQ(m.gm().Ga_Air->transform()->localPosition().z, static_cast<float>(m.gm().TargetRange + 40));
}

}  // namespace
}  // namespace qf::test
