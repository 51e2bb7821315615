/*
 * Plays short animation programs on targets in a test stage and compares pose and step state with
 * values worked out by hand. A program text made by Program goes to MakeMover, and most tests then
 * advance one frame, because the first step starts there, and count their times from that point.
 * The results are read from the target's transform and from the animation's own fields, such as
 * the current step, its direction and the number of halves still running. The track tests build on
 * the same helpers and add a line of points that a walker finds through a shared link number.
 */
#include "engine/render/LineRenderer.h"
#include "game/targets/TrueTrack.h"
#include "support/TargetStage.h"
#include <cmath>
#include <tuple>

namespace qf::test {
namespace {

// Program texts: "[AnimationNumber:n]" plus the steps and the values given.
std::string Program(const std::vector<std::pair<int, int>>& steps, const std::string& values = "") {
    // The step count is taken from the list, so text and count cannot disagree, and step indices
    // begin at 0. Program({{1, 0}}, "[MoveTime:1]") gives "[AnimationNumber:1]
    // [AnimationListMove0:1] [AnimationListRotate0:0] [MoveTime:1]".
    std::string text = "[AnimationNumber:" + std::to_string(steps.size()) + "]";
    for (size_t i = 0; i < steps.size(); ++i)
        text += " [AnimationListMove" + std::to_string(i) + ":" + std::to_string(steps[i].first) +
                "] [AnimationListRotate" + std::to_string(i) + ":" + std::to_string(steps[i].second) + "]";
    return values.empty() ? text : text + " " + values;
}

float WrapAngle(float degrees) {  // into (-180, 180]
    // fmod keeps the sign and leaves less than a full circle, so a single correction is enough:
    // 350 becomes -10 and -190 becomes 170. The uneven comparisons leave 180 alone and turn -180
    // into 180, so a half turn has one value only.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

class TargetMotion : public TargetStageTest {
protected:
    // The (step, backward) pairs the program passes through while `seconds` go by.
    std::vector<std::pair<int, bool>> StepTrail(TargetAnimation* a, float seconds) {
        // Samples once per frame and stores a pair only when it differs from the last one. A step
        // that starts and ends between two samples leaves no entry, and a step repeated in the
        // same direction shows as one. Called straight after MakeMover, its first frame is also
        // the one that starts the program.
        std::vector<std::pair<int, bool>> trail;
        // The cast drops a part frame, so the time covered is at most the seconds asked for.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Frames(1);
            std::pair<int, bool> now{a->NowAnimationNumber, a->NowIsNegative};
            if (trail.empty() || trail.back() != now) trail.push_back(now);
        }
        return trail;
    }
    // Move kind 1 slides along local x and kind 2 along local y, so x alone shows how far a kind 1
    // step has come.
    float X(TargetAnimation* a) { return a->transform()->localPosition().x; }
};

TEST_F(TargetMotion, StartsOneHundredthOfASecondAfterItsFirstFrame) {
    TargetAnimation* a = MakeMover(Program({{1, 0}}, "[MoveDistance:3] [MoveTime:1]"));
    EXPECT_FALSE(a->IsPlaying);
    Frames(1);
    EXPECT_TRUE(a->IsPlaying);
    EXPECT_TRUE(log.Contains("AnimationPlay*************000"));
    // Each step has a move half and a rotation half, and this counts those still running. Rotation
    // 0 ends at once, which leaves 1 for the slide.
    EXPECT_EQ(a->OnceAniNumber, 1) << "the rotation half (none) has ended, the slide runs";
}

TEST_F(TargetMotion, InStageEditorModeNothingStarts) {
    // Must be set before the target is made, since the pose is expected to be unrecorded as soon
    // as MakeMover returns.
    services.edit = true;
    TargetAnimation* a = MakeMover(Program({{1, 0}}, "[MoveDistance:3] [MoveTime:1]"));
    EXPECT_FALSE(a->IsSaveInitial) << "the editor keeps the placed pose unrecorded";
    RunFor(0.5f);
    EXPECT_FALSE(a->IsPlaying);
    EXPECT_FLOAT_EQ(X(a), 0);
}

// Each step starts on the frame after the previous one ended, so times below allow a few frames.
TEST_F(TargetMotion, AOneStepLoopSlidesOutAndBackForEver) {
    TargetAnimation* a = MakeMover(Program({{1, 0}}, "[IsLoop:True] [MoveDistance:3] [MoveTime:1]"));
    Frames(1);  // started
    // Samples every half second: 3 units in 1 s means 1.5 halfway, 3 at the far end, then the same
    // way back. The tolerance of 0.2 leaves about 0.07 s at that speed for the frames lost between
    // steps.
    const float expected[] = {1.5f, 3.0f, 1.5f, 0.0f, 1.5f, 3.0f, 1.5f, 0.0f};
    for (float x : expected) {
        RunFor(0.5f);
        EXPECT_NEAR(X(a), x, 0.2f);
    }
    // Both bounds start outside the range 0 to 3, so the first sample replaces them. The tight
    // limits below show that repeated reversals add up to no drift.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        lowest = std::min(lowest, X(a));
        highest = std::max(highest, X(a));
    }
    EXPECT_NEAR(lowest, 0, 1e-4) << "back by the same distance";
    EXPECT_NEAR(highest, 3, 1e-4);
}

TEST_F(TargetMotion, ReversalRunsTheEndStepsTwiceUnlessLoopIgnore) {
    const std::string steps = "[IsLoop:True] [MoveDistance:1] [MoveTime:0.5]";
    TargetAnimation* plain = MakeMover(Program({{1, 0}, {1, 0}, {1, 0}}, steps));
    using P = std::pair<int, bool>;
    // Seven steps of 0.5 s take 3.5 s, so 3.6 s just reaches the eighth entry with a little room
    // for the frames between steps. Step 2 appears twice in a row because the direction is part of
    // the pair; step 0 does the same at the other end.
    EXPECT_EQ(StepTrail(plain, 3.6f), (std::vector<P>{{0, false}, {1, false}, {2, false}, {2, true}, {1, true},
                                                      {0, true}, {0, false}, {1, false}}));

    TargetAnimation* ignoring = MakeMover(Program({{1, 0}, {1, 0}, {1, 0}}, steps + " [LoopIgnore:True]"));
    // At a turn the end step is not repeated: after step 2 comes step 1 backward, and after step 0
    // backward comes step 1 forward.
    EXPECT_EQ(StepTrail(ignoring, 3.6f), (std::vector<P>{{0, false}, {1, false}, {2, false}, {1, true}, {0, true},
                                                         {1, false}, {2, false}, {1, true}}));
    // Measured only after the trail, when the target has left x = 0 behind. Steps 0, 1, 2 lead to
    // x = 3, steps 1 and 0 backward to x = 1, and steps 1 and 2 forward to 3 again.
    float lowest = 10;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        lowest = std::min(lowest, X(ignoring));
    }
    EXPECT_NEAR(lowest, 1, 1e-4) << "it swings between 1 and 3 once the ends are skipped";
}

TEST_F(TargetMotion, LoopFromFirstRestartsForward) {
    TargetAnimation* a = MakeMover(Program({{1, 0}, {1, 0}}, "[IsLoop:True] [LoopFromFirst:True] [MoveDistance:1] [MoveTime:0.5]"));
    Frames(1);
    RunFor(2.0f);
    EXPECT_FALSE(a->NowIsNegative);
    // Four passes of 1 unit in 0.5 s each add up to 4. A loop that reversed would be back near 0
    // at this moment, so the value tells the two apart.
    EXPECT_NEAR(X(a), 4.0f, 0.2f) << "every pass slides the same way";
}

TEST_F(TargetMotion, AnEmptyStepIsATurningPoint) {
    // The third step moves along y while the first moves along x, so any rise in y would give away
    // that the walk got past the empty step.
    TargetAnimation* a = MakeMover(Program({{1, 0}, {0, 0}, {2, 0}}, "[IsLoop:True] [MoveDistance:2] [MoveTime:0.5]"));
    Frames(1);
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        highest = std::max(highest, a->transform()->localPosition().y);
        EXPECT_LE(X(a), 2.05f);
        EXPECT_GE(X(a), -0.05f);
    }
    EXPECT_EQ(highest, 0.0f) << "the step after the turning point never runs";
}

TEST_F(TargetMotion, WithoutLoopTheProgramStopsInItsFinalPose) {
    TargetAnimation* a = MakeMover(Program({{1, 0}, {2, 0}}, "[MoveDistance:2] [MoveTime:0.5]"));
    Frames(1);
    RunFor(3.0f);
    EXPECT_NEAR(X(a), 2, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition().y, 2, 1e-3);
    // The direction flag has already turned at the last step, yet no backward step is run: both
    // slides end after about 1 s and the pose is still the final one 2 s later.
    EXPECT_TRUE(a->NowIsNegative);
    EXPECT_EQ(a->NowAnimationNumber, 1);
}

TEST_F(TargetMotion, AZombieStepEndsAtOnceAndTheWalkGoesOn) {
    TargetAnimation* a = MakeMover(Program({{7, 0}}, "[MoveSpeed:5]"), Vector3(8, 0, 40));
    Frames(1);
    // Move kind 7 does not hold its step open. The walk it sets off runs on separately, which is
    // why the position still changes below although no half is running.
    EXPECT_EQ(a->OnceAniNumber, 0) << "both halves ended at once";
    EXPECT_FLOAT_EQ(a->Basic_PosX, 8);
    RunFor(1.0f);
    const Vector3 p = a->transform()->localPosition();
    EXPECT_NEAR(p.z, 35, 0.05f);  // toward the player at MoveSpeed
    // The walk aims at x = 2, a quarter of 8. One second of 9.6 covers 6 / 9.6 = 0.625 units, so x
    // is about 7.375.
    EXPECT_NEAR(p.x, 8 - 6.0f / 9.6f, 0.02f);  // toward a quarter of its start offset, 9.6 s for 6 units
    RunFor(5.0f);
    // At 5 units a second the way from z = 40 to 15 takes 5 s. After 6 s the target still stands
    // at 15, so the walk ends there instead of running on to 10.
    EXPECT_NEAR(a->transform()->localPosition().z, 15, 1e-3);
    a->AnimalDead();  // a kill stops the walk
    // The sideways move lasts 9.6 s and only about 6 s have passed, so x would go on changing if
    // the kill left it running.
    const float x = X(a);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(X(a), x);
}

// Such programs would start steps for ever within one frame; they go on one pass per frame.
TEST_F(TargetMotion, ALoopOfStepsThatTakeNoTimeDoesNotHangTheFrame) {
    TargetAnimation* a = MakeMover(Program({{0, 0}, {0, 6}}, "[IsLoop:True] [RollSpeed:0]"));
    TargetAnimation* zombie = MakeMover(Program({{7, 0}}, "[IsLoop:True] [MoveSpeed:10]"), Vector3(0, 0, 40));
    // An ordinary slide in the same stage serves as the measure: it can reach x = 1 only if the
    // frames go on while the two timeless loops run.
    TargetAnimation* walker = MakeMover(Program({{1, 0}}, "[IsLoop:True] [MoveDistance:1] [MoveTime:0.5]"));
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        highest = std::max(highest, X(walker));
    }
    EXPECT_TRUE(a->IsPlaying);
    EXPECT_TRUE(zombie->IsPlaying);
    EXPECT_NEAR(highest, 1, 1e-4) << "other targets are not held up";
}

TEST_F(TargetMotion, ASpinSetInOneStepStopsAtTheNext) {
    // Move kind 6 only waits, here 1 s per step, and rotation 3 spins about y. The first step thus
    // turns 90 degrees, and the second has no rotation of its own.
    TargetAnimation* a = MakeMover(Program({{6, 3}, {6, 0}}, "[StandWaitTime:1] [RotateSpeed:90]"));
    Frames(1);
    RunFor(0.5f);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 45, 1.5f);
    RunFor(1.0f);
    const float y = a->transform()->localEulerAngles().y;
    EXPECT_NEAR(y, 90, 1.5f);
    // The next step has to set the speed back to zero. Otherwise the spin would carry on through
    // the second wait, and the last check would find a larger angle.
    EXPECT_EQ(a->UpdateRotateSpeed, Vector3(0));
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(a->transform()->localEulerAngles().y, y);
}

TEST_F(TargetMotion, BackwardPassesNegateSpinsAndTurns) {
    TargetAnimation* a = MakeMover(Program({{6, 6}}, "[IsLoop:True] [StandWaitTime:1] [RollSpeed:30]"));
    Frames(1);
    RunFor(1.0f);
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().z), 30, 1.0f);
    RunFor(1.0f);
    // The backward pass undoes the 30 degrees of the first. WrapAngle is needed because an angle
    // just below zero may be read as nearly 360.
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().z), 0, 1.0f);
    // After 2 s the backward pass is still the current one, as it began slightly later than the
    // first second ended.
    EXPECT_LT(a->UpdateRotateSpeed.z, 0);
}

TEST_F(TargetMotion, OnceTurnsGoBeyondAFullCircle) {
    TargetAnimation* a = MakeMover(Program({{0, 2}}, "[RotateAngle:450] [RotateTime:2]"));
    Frames(1);
    RunFor(1.0f);
    // Half of 450 is 225. A turn that took the shortest way to the same final pose would stand at
    // 45 here, so the halfway sample matters more than the end, where 450 reads as 90.
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 225, 1.0f);
    RunFor(1.5f);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 90, 1e-2);
    EXPECT_EQ(a->OnceAniNumber, 0);
}

TEST_F(TargetMotion, TheHalfTurnFollowsTheMove) {
    TargetAnimation* a = MakeMover(Program({{1, 1}}, "[MoveDistance:2] [MoveTime:1] [OverTurnTime:0.5]"));
    Frames(1);
    // The slide ends at 1 s and the half turn then takes 0.5 s, so the samples at 0.9 s and 1.6 s
    // lie just before the turn begins and just after it is over.
    RunFor(0.9f);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 0, 1e-3) << "no turn while moving";
    RunFor(0.7f);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 180, 1e-2);
    EXPECT_EQ(a->OnceAniNumber, 0);
}

TEST_F(TargetMotion, LyingDownFallsStaysAndRises) {
    TargetAnimation* a = MakeMover(Program({{0, 7}}, "[LieTime:0.5] [LieWaitTime:1]"));
    Frames(1);
    // The fall ends at 0.5 s, the stay at 1.5 s and the rise at 2 s. The samples at 0.6, 1.4 and
    // 2.2 s fall early in the stay, late in it, and after the rise.
    RunFor(0.6f);
    EXPECT_NEAR(a->transform()->localEulerAngles().x, 90, 0.5f);
    EXPECT_TRUE(a->Ga_Wait) << "the stay is measured on the wait object";
    RunFor(0.8f);
    EXPECT_NEAR(a->transform()->localEulerAngles().x, 90, 0.5f);
    RunFor(0.8f);
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().x), 0, 0.5f);
    EXPECT_FALSE(a->Ga_Wait);
    EXPECT_EQ(a->OnceAniNumber, 0);
}

TEST_F(TargetMotion, RockingWobblesAndEndsWhereItStarted) {
    TargetAnimation* a = MakeMover(Program({{0, 8}}, "[RockAngle:10] [RockTime:0.25] [RockNumber:2]"));
    Frames(1);
    auto z = [&] { return WrapAngle(a->transform()->localEulerAngles().z); };
    // RockTime is a quarter of one swing: +10 at 0.25 s, -10 at 0.75 s and +10 again at 1.25 s.
    // Two full swings end at 2 s, and the last sample is taken at 2.25 s.
    RunFor(0.25f);
    EXPECT_NEAR(z(), 10, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(z(), -10, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(z(), 10, 0.5f);
    RunFor(1.0f);  // 4 x N x T = 2 s in all
    EXPECT_NEAR(z(), 0, 0.1f);
    EXPECT_EQ(a->OnceAniNumber, 0);
}

TEST_F(TargetMotion, ASwayLeavesTheSlideOfItsStepRunning) {
    TargetAnimation* a = MakeMover(Program({{1, 10}}, "[MoveDistance:4] [MoveTime:2] [RockAngle:20] [RockTime:0.25]"));
    Frames(1);
    RunFor(0.25f);
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().z), 20, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().z), -20, 0.5f);
    RunFor(0.3f);
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().z), 0, 0.5f);
    // The sway is over after four quarters, 1 s, and the slide needs 2 s. Ending the rotation half
    // must therefore take the count from 2 to 1 without stopping the slide's tween.
    EXPECT_EQ(a->OnceAniNumber, 1) << "the slide is still under way";
    RunFor(1.1f);
    EXPECT_NEAR(X(a), 4, 1e-3);
    EXPECT_EQ(a->OnceAniNumber, 0);
}

TEST_F(TargetMotion, JumpsHopAlongAndLand) {
    TargetAnimation* a = MakeMover(Program({{3, 0}}, "[JumpDistance:4] [JumpTime:1] [JumpHeight:1] [JumpNumber:2]"));
    Frames(1);
    // Two hops share the 1 s, so each lasts 0.5 s and the first is at its top after 0.25 s.
    RunFor(0.25f);
    EXPECT_GT(a->transform()->localPosition().y, 0.5f);
    RunFor(0.85f);
    EXPECT_NEAR(X(a), 4, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition().y, 0, 1e-3);
}

// Circular movement has no motion: the step never ends, the rotation half still runs.
TEST_F(TargetMotion, CircularMovementHoldsTheProgramAtItsStep) {
    TargetAnimation* a = MakeMover(Program({{4, 3}, {1, 0}}, "[RotateSpeed:90] [MoveDistance:5] [MoveTime:0.1]"));
    Frames(1);
    // The next step would slide 5 units in 0.1 s, so x would show it clearly had the program moved
    // on. Meanwhile 2 s at 90 degrees a second give 180.
    RunFor(2.0f);
    EXPECT_EQ(a->NowAnimationNumber, 0);
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 180, 2.0f);
}

TEST_F(TargetMotion, PauseHoldsTweensAndSpinAndResumeGoesOn) {
    TargetAnimation* a = MakeMover(Program({{1, 3}}, "[MoveDistance:2] [MoveTime:1] [RotateSpeed:90]"));
    Frames(1);
    RunFor(0.5f);
    const Vector3 p = a->transform()->localPosition();
    const float y = a->transform()->localEulerAngles().y;
    // What the match controller does while an arrow flies.
    Tweens::Pause(a->gameObject());
    // The pause has two parts: the tweens are held through the game object and the flag is set on
    // the animation. The resume below undoes both.
    a->IsPause = true;
    RunFor(1.0f);
    EXPECT_EQ(a->transform()->localPosition(), p);
    EXPECT_FLOAT_EQ(a->transform()->localEulerAngles().y, y);
    Tweens::Resume(a->gameObject());
    a->IsPause = false;
    // With the 0.5 s before the pause this makes 1.05 s of running time, just past the 1 s slide.
    // The paused second must not count.
    RunFor(0.55f);
    EXPECT_NEAR(X(a), 2, 1e-3);
}

TEST_F(TargetMotion, AStepDueWhilePausedStartsOnTheFirstFreeFrame) {
    TargetAnimation* a = MakeMover(Program({{1, 0}}, "[MoveDistance:2] [MoveTime:1]"));
    Frames(1);
    // The first frame has already started the slide. Its tween is removed before it moves the
    // target, so any later movement comes from the step requested during the pause.
    Tweens::Kill(a->transform());
    a->IsPause = true;
    a->NowAnimationNumber = 0;
    a->ShowAnimation();
    EXPECT_EQ(a->Pause_NowAnimationNumber, 0) << "step 0 is the one that waits";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(X(a), 0);
    a->IsPause = false;
    Frames(1);
    // Half of the 1 s slide over 2 units gives 1, counted from the frame that ended the wait.
    RunFor(0.5f);
    EXPECT_NEAR(X(a), 1, 0.05f) << "step 0 started once the pause was over";
}

TEST_F(TargetMotion, StopPutsTheTargetBackAndPlayStartsAgain) {
    TargetAnimation* a = MakeMover(Program({{1, 3}}, "[IsLoop:True] [MoveDistance:2] [MoveTime:1] [RotateSpeed:90]"),
                                   Vector3(1, 2, 30));
    Frames(1);
    RunFor(0.5f);
    a->AnimationStop();
    EXPECT_FALSE(a->IsPlaying);
    // The target returns to the pose recorded at its placing, not to the origin.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 30));
    EXPECT_NEAR(WrapAngle(a->transform()->localEulerAngles().y), 0, 1e-3);
    RunFor(0.5f);
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 30)) << "no tween and no spin survive the stop";
    a->AnimationPlay();
    RunFor(0.5f);
    // The slide starts anew from the recorded x = 1, and half of its 2 units leads to 2.
    EXPECT_NEAR(X(a), 2, 0.05f);
}

TEST_F(TargetMotion, AStopWithoutARecordedPoseDoesNothing) {
    GameObject* go = MakeTarget("Target_7", Vector3(0));
    auto* a = go->GetComponent<TargetAnimation>();
    // Set by hand, because a stop that took effect would clear it. MakeTarget gives the animation
    // no program and no recorded pose.
    a->IsPlaying = true;
    a->AnimationStop();
    EXPECT_TRUE(a->IsPlaying);
}

TEST_F(TargetMotion, ADeadAnimalFallsOnItsSide) {
    struct Case {
        float ry, fallX;
    };
    // The sign of the fall depends on the facing: 0 and 300 degrees tip by +90 about x, 180 and
    // 270 by -90. The start at y = 2 makes the drop to the ground visible as well.
    for (Case c : {Case{0, 90}, Case{180, -90}, Case{270, -90}, Case{300, 90}}) {
        GameObject* go = MakeTarget("Target_21", Vector3(0, 2, 30));
        go->transform()->SetLocalEulerAngles(Vector3(0, c.ry, 0));
        auto* a = go->GetComponent<TargetAnimation>();
        a->AnimalDead();
        EXPECT_TRUE(a->TrueDead);
        RunFor(0.3f);
        const Quaternion expected = math::Euler(c.fallX, c.ry, 0);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1. Euler angles would be ambiguous at a tilt of 90 degrees.
        EXPECT_NEAR(std::abs(glm::dot(go->transform()->localRotation(), expected)), 1.0f, 1e-4) << c.ry;
        EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-4);
    }
}

// Track and walker are paired by the AnimationNumber on their TargetPrefab. The walker becomes a
// child of the track when its program starts, so its local position can be compared directly with
// the track's points.
class TargetTracks : public TargetMotion {
protected:
    GameObject* MakeTrack(int link, bool goBack, float speed = 2.0f) {
        GameObject* track = scene->CreateGameObject("Track_1", parent->transform());
        track->transform()->SetLocalPosition(Vector3(0, 0, 20));
        track->AddComponent<TargetPrefab>()->AnimationNumber = link;
        auto* line = track->AddComponent<LineRenderer>();
        line->useWorldSpace = false;  // the points are the track's local positions
        // The points go from A to B to C with sides of 2 and 2 units; the way from C straight back
        // to A is about 2.83.
        line->positions = {a, b, c};
        auto* record = track->AddComponent<TrueTrack>();
        record->TrackSpeed = speed;
        record->TrackGoBack = goBack;
        return track;
    }
    TargetAnimation* MakeWalker(int link) {
        TargetAnimation* walker = MakeMover(Program({{5, 0}}));
        // The link is set after the program is given but before the first frame, which is when the
        // walker looks for its track.
        walker->GetComponent<TargetPrefab>()->AnimationNumber = link;
        return walker;
    }
    // The points reached, in order.
    std::vector<int> Visits(TargetAnimation* w, float seconds) {
        // The starting point is entered first, so each list begins with it. After that a number is
        // added only when it changes, so standing at a point adds nothing.
        std::vector<int> visits{w->number};
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Frames(1);
            if (w->number != visits.back()) visits.push_back(w->number);
        }
        return visits;
    }
    Vector3 a{0, 0, 0}, b{2, 0, 0}, c{2, 0, 2};
};

TEST_F(TargetTracks, ACircuitReturnsFromTheLastPointStraightToTheFirst) {
    GameObject* track = MakeTrack(5, false);
    TargetAnimation* w = MakeWalker(5);
    Frames(1);
    EXPECT_EQ(w->transform()->parent(), track->transform());
    EXPECT_EQ(w->transform()->localScale(), Vector3(1));
    // A->B 1 s, B->C 1 s, C->A 2^1.5/2 = 1.41 s at speed 2.
    EXPECT_EQ(Visits(w, 6.7f), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_FALSE(w->GoBack);
}

TEST_F(TargetTracks, BackAndForthWalksThePointsInReverse) {
    MakeTrack(5, true);
    TargetAnimation* w = MakeWalker(5);
    Frames(1);
    // Every leg here is 2 units long and takes 1 s, so B is reached for the third time at about 5
    // s.
    EXPECT_EQ(Visits(w, 5.5f), (std::vector<int>{0, 1, 2, 1, 0, 1}));
    RunFor(0.4f);
    // At 5.9 s a walker that lost no time would have 0.2 units left. The accepted range of 0.25 to
    // 0.55 leaves room for the delays at the points passed.
    EXPECT_NEAR(glm::length(w->transform()->localPosition() - c), 0.4f, 0.15f) << "on its way to C again";
}

TEST_F(TargetTracks, AWalkerArrivesOnEachPoint) {
    MakeTrack(3, false, 1.0f);
    TargetAnimation* w = MakeWalker(3);
    Frames(1);
    // Two units at speed 1 take exactly this long, so the walker is looked at as it reaches B.
    RunFor(2.0f);
    EXPECT_NEAR(glm::length(w->transform()->localPosition() - b), 0, 1e-2);
}

TEST_F(TargetTracks, AWalkerPassesOverTheTargetsOfTheStageBeingCleared) {
    // A stage started again: its old track and walker go at the end of the frame in which the new
    // ones, with the same link number, take their first steps.
    GameObject* old = MakeTrack(5, false);
    GameObject* oldWalker = MakeWalker(5)->gameObject();
    // Puts the old walker ahead of its siblings, so a search through them meets the outgoing
    // targets before the new ones.
    oldWalker->transform()->SetSiblingIndex(0);
    Destroy(old);
    Destroy(oldWalker);
    GameObject* track = MakeTrack(5, false);
    TargetAnimation* w = MakeWalker(5);
    Frames(1);
    EXPECT_EQ(w->transform()->parent(), track->transform());
    RunFor(1.5f);
    // B is reached after 1 s and C would follow at 2 s, so 1.5 s leaves the number at 1. It would
    // still be 0 had the walk broken off with the old track.
    EXPECT_EQ(w->number, 1);
}

TEST_F(TargetTracks, WithoutATrackOfItsNumberTheWalkerStandsAndSaysSo) {
    MakeTrack(5, false);
    // A track does exist, but with number 5. The walker has to compare numbers and not take
    // whatever track it finds.
    TargetAnimation* w = MakeWalker(6);
    Frames(1);
    RunFor(1.0f);
    EXPECT_EQ(w->transform()->parent(), parent->transform());
    EXPECT_TRUE(log.Contains("finds no track with link number 6", LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
