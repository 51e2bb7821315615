/*
 * Tests jump tweens, which move a transform along a ground track and add hops on top of it. Follow
 * drives the tweens in small steps and records the peak height, the number of landings and whether
 * x went back; the other tests advance to chosen moments and compare the position.
 */
#include "TweenFixture.h"

namespace qf {
namespace {

using test::TweenTest;

struct Trace {
    float peak = -1e9f;
    int hops = 0;
    bool xMonotonic = true;
};

// Runs the tweens in small steps, counting hops as returns to the ground line between the
// start and end heights.
Trace Follow(Transform* t, float seconds, int steps, float baseY0, float baseY1) {
    Trace trace;
    float lastX = t->position().x;
    bool airborne = false;
    for (int i = 1; i <= steps; ++i) {
        Tweens::Update(seconds / steps, seconds / steps);
        const Vector3 p = t->position();
        const float f = float(i) / steps;
        // Height over the straight line from start to end: with heights 0 and 2, the ground
        // halfway through is at 1. This fits only a linear ease.
        const float above = p.y - (baseY0 + (baseY1 - baseY0) * f);
        trace.peak = std::max(trace.peak, above);
        // Two thresholds keep one landing from counting twice: the hop must rise above 0.05 before
        // a drop below 0.01 counts.
        if (above > 0.05f) airborne = true;
        if (airborne && above < 0.01f) {
            ++trace.hops;
            airborne = false;
        }
        if (p.x < lastX - 1e-5f) trace.xMonotonic = false;
        lastX = p.x;
    }
    return trace;
}

TEST_F(TweenTest, JumpMakesTheGivenHopsAndLandsExactlyOnTheEnd) {
    Transform* t = Make("frog");
    Tweens::Jump(t, {10, 0, 4}, 2.0f, 3, 3.0f).SetEase(Ease::Linear);
    const Trace trace = Follow(t, 3.0f, 600, 0.0f, 0.0f);
    EXPECT_NEAR(2.0f, trace.peak, 1e-3f);
    EXPECT_EQ(3, trace.hops);
    EXPECT_TRUE(trace.xMonotonic);
    EXPECT_EQ(Vector3(10, 0, 4), t->position());
    EXPECT_EQ(0u, Tweens::ActiveCount());
}

TEST_F(TweenTest, JumpPeaksHalfwayThroughEachHop) {
    Transform* t = Make("frog");
    Tweens::Jump(t, {6, 0, 0}, 1.5f, 2, 2.0f).SetEase(Ease::Linear);
    Advance(0.5f);  // the middle of the first hop
    ExpectVec({1.5f, 1.5f, 0}, t->position());
    Advance(0.5f);  // between the hops: on the ground
    ExpectVec({3, 0, 0}, t->position());
    Advance(0.5f);
    ExpectVec({4.5f, 1.5f, 0}, t->position());
}

TEST_F(TweenTest, JumpToADifferentHeightFollowsTheEaseOnTheGround) {
    Transform* t = Make("frog");
    t->SetPosition({0, 1, 0});
    Tweens::Jump(t, {0, 3, 8}, 1.0f, 1, 1.0f);  // default ease for the ground track
    Advance(0.5f);
    // The ground track is at 0.75 at half time, while the hop is at its full height of 1: y is 1 +
    // 1.5 + 1 = 3.5 and z is 6.
    ExpectVec({0, 1 + 2 * 0.75f + 1.0f, 8 * 0.75f}, t->position());
    Advance(0.5f);
    EXPECT_EQ(Vector3(0, 3, 8), t->position());
}

TEST_F(TweenTest, LocalJumpMovesInTheParentsSpace) {
    Transform* parent = Make("parent");
    parent->SetPosition({0, 10, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* t = Make("child", parent);
    Tweens::LocalJump(t, {4, 0, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    ExpectVec({2, 1, 0}, t->localPosition());
    // Parent scale 2 and height 10 turn local (2, 1, 0) into (4, 2 + 10, 0).
    ExpectVec({4, 12, 0}, t->position());
    Advance(0.5f);
    ExpectVec({4, 0, 0}, t->localPosition());
}

TEST_F(TweenTest, AJumpWithNoHopsMakesOne) {
    Transform* t = Make("frog");
    Tweens::Jump(t, {2, 0, 0}, 1.0f, 0, 1.0f).SetEase(Ease::Linear);
    const Trace trace = Follow(t, 1.0f, 200, 0.0f, 0.0f);
    EXPECT_EQ(1, trace.hops);
}

}  // namespace
}  // namespace qf
