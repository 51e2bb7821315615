/*
 * Tests which path a rotation tween takes as well as where it ends. The default mode goes the
 * short way, FastBeyond360 follows the given numbers, and LocalAxisAdd turns about the transform's
 * own axes. End angles can't show how many turns were made, so YawTurned adds up the small turns
 * between steps.
 */
#include "TweenFixture.h"
#include <cmath>

namespace qf {
namespace {

using test::TweenTest;

class RotateTweenTest : public TweenTest {
protected:
    // Total signed yaw turned while the tweens run for `seconds`, measured in small steps.
    float YawTurned(Transform* t, float seconds, int steps) {
        float total = 0.0f;
        float last = t->localEulerAngles().y;
        for (int i = 0; i < steps; ++i) {
            Advance(seconds / steps);
            const float now = t->localEulerAngles().y;
            // The signed short way between two readings: from 350 to 10 counts as 20. A step must
            // therefore turn less than 180 degrees, or it would be counted in the wrong direction.
            total += math::DeltaAngle(last, now);
            last = now;
        }
        return total;
    }
    // Compares modulo 360, so 330 and -30 count as equal and whole turns don't show.
    static void ExpectAngles(const Vector3& expected, const Vector3& actual, float tol = 1e-2f) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.0f, math::DeltaAngle(expected[i], actual[i]), tol) << i;
    }
};

TEST_F(RotateTweenTest, FastTakesTheShortestWayPerComponent) {
    Transform* t = Make("dial");
    t->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Advance(0.5f);
    ExpectAngles({0, 0, 0}, t->localEulerAngles());  // through 360, not back through 180
    Advance(0.5f);
    ExpectAngles({0, 10, 0}, t->localEulerAngles());
}

TEST_F(RotateTweenTest, FastSeesAFullTurnAsNoTurn) {
    Transform* t = Make("dial");
    Tweens::LocalRotate(t, {0, 720, 0}, 1.0f).SetEase(Ease::Linear);
    // Measured along the way, because 0 and 720 look the same at the end.
    EXPECT_NEAR(0.0f, YawTurned(t, 1.0f, 64), 1e-3f);
}

TEST_F(RotateTweenTest, FastBeyond360InterpolatesTheNumbersLiterally) {
    Transform* t = Make("dial");
    t->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t, {0, 10, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Advance(0.5f);
    ExpectAngles({0, 180, 0}, t->localEulerAngles());  // the long way down from 350 to 10
}

TEST_F(RotateTweenTest, FastBeyond360With720TurnsTwice) {
    Transform* t = Make("spinner");
    Tweens::LocalRotate(t, {0, 720, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Advance(0.25f);
    ExpectVec({1, 0, 0}, t->forward());  // 90 degrees after an eighth
    // The 90 degrees already turned are added to the remaining 630, which 140 steps divide into
    // 4.5 degrees each.
    EXPECT_NEAR(720.0f, YawTurned(t, 1.75f, 140) + 90.0f, 0.05f);
    ExpectAngles({0, 0, 0}, t->localEulerAngles());
}

TEST_F(RotateTweenTest, FastBeyond360StartsFromTheAnglesReadBackInZeroTo360) {
    Transform* t = Make("spinner");
    t->SetLocalEulerAngles({0, -90, 0});  // reads back as 270
    Tweens::LocalRotate(t, {0, -90, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // From 270 to -90 is 360 degrees down, a full turn back, although start and end are the same
    // orientation.
    EXPECT_NEAR(-360.0f, YawTurned(t, 1.0f, 100), 0.05f);
}

TEST_F(RotateTweenTest, LocalAxisAddAddsToTheStartRotationProgressively) {
    Transform* t = Make("wheel");
    t->SetLocalEulerAngles({0, 90, 0});  // facing +X
    Tweens::LocalRotate(t, {0, 0, 720}, 2.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Advance(0.25f);  // 90 degrees of roll about its own forward axis
    ExpectVec({1, 0, 0}, t->forward());
    // A quarter roll brings up to +Z while forward stays; the remaining 630 degrees bring it back
    // to +Y.
    ExpectVec({0, 0, 1}, t->up());
    Advance(1.75f);
    ExpectVec({1, 0, 0}, t->forward());
    ExpectVec({0, 1, 0}, t->up());

    Transform* arm = Make("arm");
    arm->SetLocalEulerAngles({0, 90, 0});
    Tweens::LocalRotate(arm, {0, 720, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    EXPECT_NEAR(720.0f, YawTurned(arm, 1.0f, 100), 0.05f);
}

TEST_F(RotateTweenTest, LocalAxisAddPitchesAboutTheOwnRightAxis) {
    Transform* t = Make("board");
    t->SetLocalEulerAngles({0, 90, 0});
    Tweens::LocalRotate(t, {-90, 0, 0}, 1.0f, RotateMode::LocalAxisAdd);
    Advance(1.0f);
    ExpectVec({0, 1, 0}, t->forward());  // lies back: its forward points up
}

TEST_F(RotateTweenTest, RelativeRotationAddsToTheStartAngles) {
    Transform* t = Make("door");
    t->SetLocalEulerAngles({0, 30, 0});
    Tweens::LocalRotate(t, {0, 90, 0}, 1.0f).SetRelative();
    Advance(1.0f);
    // With SetRelative the 90 is added to the starting 30 instead of being the end angle.
    ExpectAngles({0, 120, 0}, t->localEulerAngles());
}

TEST_F(RotateTweenTest, WorldRotateUnderATurnedParent) {
    Transform* parent = Make("parent");
    parent->SetEulerAngles({0, 90, 0});
    Transform* t = Make("child", parent);
    Tweens::Rotate(t, {0, 180, 0}, 1.0f);
    Advance(1.0f);
    ExpectAngles({0, 180, 0}, t->eulerAngles());
    // The target is in world space: 180 less the parent's 90 leaves a local yaw of 90.
    ExpectAngles({0, 90, 0}, t->localEulerAngles());
}

TEST_F(RotateTweenTest, MultiAxisFastEndsOnTheGivenAngles) {
    Transform* t = Make("target");
    t->SetLocalEulerAngles({10, 20, 30});
    Tweens::LocalRotate(t, {-30, 200, 350}, 1.0f);
    Advance(1.0f, 7);
    // The -30 given as the target pitch is the same angle as 330.
    ExpectAngles({330, 200, 350}, t->localEulerAngles());
}

}  // namespace
}  // namespace qf
