/*
 * Checks single tweens: easing, delay, loops, completion, killing, pausing and handle reuse. Most
 * tests tween the float of a local Box through its getter and setter, step a simulated clock with
 * Advance, and compare the value with a hand-computed point on the curve. Each expected number
 * follows from the durations and steps in the test, not from real time. Transforms come from the
 * fixture's scene, and one test drives the tweens through the frame systems instead of calling the
 * tween update itself.
 */
#include "TweenFixture.h"

namespace qf {
namespace {

using test::TweenTest;

// A plain value with a tween getter and setter.
struct Box {
    float value = 0.0f;
    // Counts setter calls, which tells "nothing was written" apart from "the same value was
    // written again".
    int writes = 0;
    // Both lambdas capture `this`, so the Box must stay alive and in place for as long as the
    // tween may be updated.
    TweenHandle To(Object* target, float end, float duration) {
        return Tweens::To(
            target, [this] { return value; },
            [this](float v) {
                value = v;
                ++writes;
            },
            end, duration);
    }
};

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    Box box;
    box.To(nullptr, 10.0f, 1.0f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so the value is 7.5 on the way to 10.
    Advance(0.5f);
    EXPECT_NEAR(7.5f, box.value, 1e-4f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(10.0f, box.value);
}

TEST_F(TweenTest, ANamedEaseIsUsed) {
    Box box;
    box.To(nullptr, 10.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25f);
    EXPECT_NEAR(2.5f, box.value, 1e-4f);
    Box cubic;
    cubic.To(nullptr, 1.0f, 1.0f).SetEase(Ease::InOutCubic);
    // The first half of in-out cubic is 4 * t^3, so a quarter of the time gives 4 * 0.015625 =
    // 0.0625.
    Advance(0.25f);
    EXPECT_NEAR(0.0625f, cubic.value, 1e-4f);
}

TEST_F(TweenTest, CompletionRunsOnceAndTheHandleDies) {
    Box box;
    int done = 0;
    TweenHandle h = box.To(nullptr, 1.0f, 1.0f).OnComplete([&] { ++done; });
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(1u, Tweens::ActiveCount());
    Advance(0.6f);
    EXPECT_EQ(0, done);
    EXPECT_NEAR(0.6f, h.Elapsed(), 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, h.Duration());
    // The clock goes past the end, to 1.2 s, and the value must stop at 1 instead of overshooting.
    Advance(0.6f);
    EXPECT_EQ(1, done);
    EXPECT_FLOAT_EQ(1.0f, box.value);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(0u, Tweens::ActiveCount());
    Advance(1.0f);
    EXPECT_EQ(1, done);
    h.SetEase(Ease::Linear).SetLoops(3).Kill(true);  // a dead handle does nothing
    EXPECT_EQ(1, done);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    Box box;
    box.value = 1.0f;
    box.To(nullptr, 3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Advance(0.4f);
    EXPECT_EQ(0, box.writes);
    box.value = 2.0f;  // changed during the delay: the tween starts from here
    // 0.4 + 0.1 just reaches the delay, so the tween has started but has run for no time and still
    // shows its start value, 2.
    Advance(0.1f);
    EXPECT_FLOAT_EQ(2.0f, box.value);
    // Half of the run from 2 to 3 gives 2.5; a start value read at creation, 1, would give 2.
    Advance(0.5f);
    EXPECT_NEAR(2.5f, box.value, 1e-4f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(3.0f, box.value);
}

TEST_F(TweenTest, TheStartValueIsReadOnTheFirstUpdateEvenWithoutDelay) {
    Box box;
    box.To(nullptr, 10.0f, 1.0f).SetEase(Ease::Linear);
    // Set after the tween was made but before its first update. Halfway from 4 to 10 is 7, where a
    // start of 0 would give 5.
    box.value = 4.0f;
    Advance(0.5f);
    EXPECT_NEAR(7.0f, box.value, 1e-4f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = Make("mover");
    t->SetLocalPosition({2, 1, 0});
    Tweens::LocalMoveX(t, 5.0f, 1.0f).SetRelative();
    Box box;
    box.value = 10.0f;
    box.To(nullptr, -4.0f, 1.0f).SetRelative().SetDelay(0.5f);
    // The end is worked out from the start value read after the delay: 20 - 4 = 16, not 10 - 4 =
    // 6.
    box.value = 20.0f;
    // One step covers the 0.5 s delay and the whole 1 s run, so the time left over from the delay
    // must go into the tween.
    Advance(1.5f);
    ExpectVec({7, 1, 0}, t->localPosition());
    EXPECT_FLOAT_EQ(16.0f, box.value);
}

// One row of the loop table: a linear tween from 0 to 1, with one second per loop, should show
// `value` at time `at`. A loop count of -1 means endless.
struct LoopCase {
    LoopType type;
    int loops;
    float at;
    float value;
    // GoogleTest finds this function by argument-dependent lookup and uses it to print the
    // parameter in readable form.
    friend void PrintTo(const LoopCase& c, std::ostream* os) {
        *os << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops << " at " << c.at;
    }
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ValueAtTime) {
    const LoopCase& c = GetParam();
    Box box;
    int done = 0;
    box.To(nullptr, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
    // Steps of an eighth of a second: 0.5 s takes 4 and 100.25 s takes 802. The max keeps at least
    // one step for short times.
    Advance(c.at, std::max(1, int(c.at * 8)));
    EXPECT_NEAR(c.value, box.value, 1e-4f);
    // The count is tested first because an endless tween has a negative one, which any time would
    // exceed.
    const bool over = c.loops > 0 && c.at >= float(c.loops);
    EXPECT_EQ(over ? 1 : 0, done);
}

// Yoyo plays every second loop backwards, so 1.25 s is a quarter into the way back: 1 - 0.25 =
// 0.75. Past the end, two yoyo loops rest at 0 and three at 1. The endless yoyo at 101.25 s has
// 101 loops behind it, an odd number, so it is on a way back as well.
INSTANTIATE_TEST_SUITE_P(
    Table, Loops,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 0.5f, 0.5f}, LoopCase{LoopType::Restart, 3, 1.25f, 0.25f},
                      LoopCase{LoopType::Restart, 3, 2.75f, 0.75f}, LoopCase{LoopType::Restart, 3, 3.5f, 1.0f},
                      LoopCase{LoopType::Yoyo, 2, 0.75f, 0.75f}, LoopCase{LoopType::Yoyo, 2, 1.25f, 0.75f},
                      LoopCase{LoopType::Yoyo, 2, 1.75f, 0.25f}, LoopCase{LoopType::Yoyo, 2, 2.5f, 0.0f},
                      LoopCase{LoopType::Yoyo, 3, 2.25f, 0.25f}, LoopCase{LoopType::Yoyo, 3, 3.5f, 1.0f},
                      LoopCase{LoopType::Restart, -1, 100.25f, 0.25f}, LoopCase{LoopType::Yoyo, -1, 101.25f, 0.75f}));

TEST_F(TweenTest, YoyoEasesTheWayBackInReverse) {
    Box box;
    box.To(nullptr, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);  // out-quad both ways
    Advance(1.0f, 4);
    // Halfway back the curve is read at 0.5, which gives 0.75. Easing the return afresh with
    // out-quad would give 1 - 0.75 = 0.25.
    Advance(0.5f);
    EXPECT_NEAR(0.75f, box.value, 1e-4f);  // the way back retraces the curve
    Advance(0.25f);
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.25f), box.value, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilKilledWithComplete) {
    Box box;
    int done = 0;
    TweenHandle h = box.To(nullptr, 1.0f, 0.5f).SetLoops(-1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // 200 steps of 0.25 s make 100 full loops without a completion.
    Advance(50.0f, 200);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(0, done);
    // Moves into the middle of a loop, so that the final 1 can come only from the kill.
    Advance(0.1f);
    h.Kill(true);
    EXPECT_EQ(1, done);
    EXPECT_FLOAT_EQ(1.0f, box.value);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndEvenBeforeTheDelayIsOver) {
    Box box;
    box.value = 5.0f;
    int done = 0;
    TweenHandle h = box.To(nullptr, 2.0f, 1.0f).SetRelative().SetDelay(3.0f).OnComplete([&] { ++done; });
    // Only one of the three delay seconds passes, so the tween has not started. The kill must
    // still find the start value to resolve the relative end: 5 + 2 = 7.
    Advance(1.0f);
    h.Kill(true);
    EXPECT_FLOAT_EQ(7.0f, box.value);
    EXPECT_EQ(1, done);
    h.Kill(true);
    EXPECT_EQ(1, done);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsTheCompletion) {
    Box box;
    int done = 0;
    TweenHandle h = box.To(nullptr, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Advance(0.5f);
    h.Kill();
    Advance(1.0f);
    EXPECT_NEAR(0.5f, box.value, 1e-4f);
    EXPECT_EQ(0, done);
}

TEST_F(TweenTest, YoyoKilledWithCompleteEndsWhereTheLastLoopEnds) {
    // Both boxes start at 0. Two yoyo loops end back there and three end at the far side, whatever
    // the progress at the time of the kill.
    Box even, odd;
    TweenHandle a = even.To(nullptr, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    TweenHandle b = odd.To(nullptr, 1.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
    Advance(0.5f);
    a.Kill(true);
    b.Kill(true);
    EXPECT_FLOAT_EQ(0.0f, even.value);
    EXPECT_FLOAT_EQ(1.0f, odd.value);
}

TEST_F(TweenTest, PauseAndPlayAHandle) {
    Box box;
    TweenHandle h = box.To(nullptr, 1.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // Paused time is dropped and not made up later: after Play the tween goes on from 0.25.
    Advance(5.0f);
    EXPECT_NEAR(0.25f, box.value, 1e-4f);
    h.Play();
    Advance(0.25f);
    EXPECT_NEAR(0.5f, box.value, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    Box box;
    int done = 0;
    box.To(nullptr, 3.0f, 0.0f).OnComplete([&] { ++done; });
    // An update of zero seconds is enough to write the end value and run the completion.
    Advance(0.0f);
    EXPECT_FLOAT_EQ(3.0f, box.value);
    EXPECT_EQ(1, done);
}

TEST_F(TweenTest, VectorAndColourValues) {
    Vector2 offset(0, 0);
    Vector3 point(1, 1, 1);
    Color colour = Color::White();
    Tweens::To(nullptr, [&] { return offset; }, [&](Vector2 v) { offset = v; }, Vector2(10, -20), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(nullptr, [&] { return point; }, [&](Vector3 v) { point = v; }, Vector3(3, 5, 7), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(nullptr, [&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    // Each component moves on its own. White to (1, 0, 0, 0) keeps red at 1 while green and alpha
    // fall to 0.5.
    Advance(0.5f);
    EXPECT_NEAR(5.0f, offset.x, 1e-4f);
    EXPECT_NEAR(-10.0f, offset.y, 1e-4f);
    ExpectVec({2, 3, 4}, point);
    EXPECT_NEAR(1.0f, colour.r, 1e-4f);
    EXPECT_NEAR(0.5f, colour.g, 1e-4f);
    EXPECT_NEAR(0.5f, colour.a, 1e-4f);
    Advance(0.5f);
    EXPECT_EQ(Color(1, 0, 0, 0), colour);
}

TEST_F(TweenTest, MoveScaleAndSingleAxesOfTransforms) {
    Transform* parent = Make("parent");
    parent->SetPosition({100, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* t = Make("child", parent);
    Tweens::Move(t, {0, 10, 0}, 1.0f);  // world position, under a moved and scaled parent
    Tweens::Scale(t, 3.0f, 1.0f);
    Advance(1.0f, 3);
    ExpectVec({0, 10, 0}, t->position());
    ExpectVec({3, 3, 3}, t->localScale());

    Tweens::MoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear);  // the axes are independent tweens
    Tweens::MoveZ(t, -5.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::ScaleY(t, 1.0f, 1.0f);
    // Both axis tweens are halfway, and y keeps its 10 because neither of them may write it.
    Advance(0.5f);
    ExpectVec({2.5f, 10, -2.5f}, t->position());
    Advance(0.5f);
    ExpectVec({5, 10, -5}, t->position());
    ExpectVec({3, 1, 3}, t->localScale());

    Tweens::LocalMove(t, {1, 2, 3}, 1.0f);
    // Shares y with the LocalMove above for the first second. It runs a second longer, so its own
    // end, 7, is what remains.
    Tweens::LocalMoveY(t, 7.0f, 2.0f);
    Tweens::ScaleX(t, 0.5f, 1.0f);
    Tweens::ScaleZ(t, 0.25f, 1.0f);
    // Still waiting when the scale is checked after 2 s. The later 3.5 s carry it past 5.1 s, and
    // it then sets all three axes to 1.
    Tweens::Scale(t, Vector3(1, 1, 1), 0.1f).SetDelay(5.0f);
    Advance(2.0f, 4);
    ExpectVec({1, 7, 3}, t->localPosition());
    ExpectVec({0.5f, 1, 0.25f}, t->localScale());
    Tweens::LocalMoveX(t, 9.0f, 1.0f);
    Tweens::LocalMoveZ(t, 8.0f, 1.0f);
    Tweens::MoveY(t, 0.0f, 1.0f);
    Advance(3.5f, 7);
    ExpectVec({9, -0.0f, 8}, t->localPosition());
    ExpectVec({1, 1, 1}, t->localScale());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Box scaled, unscaled;
    scaled.To(nullptr, 1.0f, 1.0f).SetEase(Ease::Linear);
    unscaled.To(nullptr, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is game time and the second is unscaled time, which the tween with
    // SetUpdate(true) follows.
    Tweens::Update(0.0f, 0.5f);  // time scale 0: game time stands still
    EXPECT_FLOAT_EQ(0.0f, scaled.value);
    EXPECT_NEAR(0.5f, unscaled.value, 1e-4f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensRunByTheFrameLoop) {
    Box box;
    int done = 0;
    box.To(nullptr, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Time::SetTimeScale(0.0f);
    // Thirty frames of 0.1 s would finish the one-second tween three times over if the time scale
    // were not applied.
    for (int i = 0; i < 30; ++i) {
        Time::BeginFrame(0.1f);
        FrameSystems::Run(FramePhase::AfterUpdate, scene);
    }
    EXPECT_FLOAT_EQ(0.0f, box.value);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 5; ++i) {
        Time::BeginFrame(0.1f);
        FrameSystems::Run(FramePhase::AfterUpdate, scene);
    }
    EXPECT_NEAR(0.5f, box.value, 1e-4f);
    Time::BeginFrame(1.0f);  // capped at a third of a second
    FrameSystems::Run(FramePhase::AfterUpdate, scene);
    // 0.5 + 0.3333 = 0.8333, so the tween is still short of its end and has not completed.
    EXPECT_NEAR(0.8333f, box.value, 1e-3f);
    EXPECT_EQ(0, done);
}

TEST_F(TweenTest, KilledSlotsAreReusedWithoutRevivingOldHandles) {
    Box box;
    TweenHandle old = box.To(nullptr, 1.0f, 1.0f);
    old.Kill();
    Advance(0.0f);  // the slot is recycled after the pass
    TweenHandle fresh = box.To(nullptr, 2.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old == fresh);
    // The stale handle must not reach the new tween, even if that tween sits in the same slot.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
    // A default handle names no tween, and calls on it do nothing.
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);
}

}  // namespace
}  // namespace qf
