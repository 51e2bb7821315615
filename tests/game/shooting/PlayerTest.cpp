// The bow rig: states, the hand guard, raising and letting down, zoom, inertial aim, models, wind.
#include "PlayerRange.h"
#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/data/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/AimGeometry.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include <cmath>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Drives the bow rig one frame at a time and reads its public fields back. A test puts pointer or
// key input into `range`, runs frames so the rig can act on it, then checks the rig together with
// what `range.services` recorded: sound cues, vibrations, pauses. The states run from Stay through
// DrawBow and Aim to WaitForEnd and back to Stay, and a release before Aim leads straight back to
// Stay. Most timing checks turn frame counts into seconds with `PlayerRange::kDt` and allow a few
// frames of slack. GoogleTest builds a new fixture for each test, so no rig state carries over.
// The parameterized fixtures below inherit these helpers.
class PlayerTest : public ::testing::Test {
protected:
    PlayerRange range;
    Player& rig() { return range.player(); }
    float BowDepth() { return rig().Ga_Bow->transform()->localPosition().z; }
    Transform* Holder(const Ref<GameObject>& owner, const char* child) { return owner->transform()->Find(child); }
    // Frames from now until the rig is in `state`, or -1.
    int FramesUntil(PlayerState state, int maxFrames = 600) {
        // The state is tested before the frame runs, so the result is 0 if the rig is already
        // there. The state after the last permitted frame is not looked at.
        for (int i = 0; i < maxFrames; ++i) {
            if (rig().playerState == state) return i;
            range.Frame();
        }
        return -1;
    }
};

// One frame has to run first, because the rig nocks its arrow while it updates. The nocked arrow
// is a separate object from the template: it is active and hangs under the template's parent,
// while the template stays inactive.
TEST_F(PlayerTest, StartsAtRestWithAnArrowNockedAndTheTemplateHidden) {
    range.Frame();
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    EXPECT_EQ(Player::_inst.get(), &rig());
    EXPECT_FALSE(rig().ArrowPrefab->gameObject()->activeSelf());
    ASSERT_TRUE(rig().NowArrow);
    EXPECT_TRUE(rig().NowArrow->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rig().NowArrow->IsPlayer);
    EXPECT_EQ(rig().NowArrow->arrowState, ArrowState::Wait);
    EXPECT_EQ(rig().NowArrow->transform()->parent(), rig().ArrowPrefab->transform()->parent());
    EXPECT_NEAR(rig().ArrowToFinger, 1.1f, 1e-4f);
    EXPECT_EQ(rig().ArrowToFinger, rig().ArrowToFinger_0);
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowRest.z, 1e-5f);
    EXPECT_FLOAT_EQ(rig().WorldCamera->sensorSize.x, 36.0f);
    EXPECT_FLOAT_EQ(rig().AimCamera->focalLength, 60.0f);
}

// Follows one draw from press to full aim. The arrow first moves with the drawing hand, then
// changes parent to the bow, and the bow travels from its rest position to the eye while both
// cameras zoom.
TEST_F(PlayerTest, AFullDrawRaisesTheBowAndZoomsThroughTheScope) {
    const auto& config = ConfigureManager::Current();
    range.PointerDown();
    range.Frame();
    EXPECT_EQ(rig().playerState, PlayerState::DrawBow);
    EXPECT_EQ(range.services.CountCue(AudioEnum::拉弓音效1), 1);
    // The nock rides back on the drawing hand.
    const float restZ = rig().NowArrow->transform()->position().z;
    // Ten frames are enough for the hand to pull the nock back by more than 0.1 units, and the
    // draw is still short of Aim, as the later check for a positive frame count requires.
    range.Frames(10);
    EXPECT_LT(rig().NowArrow->transform()->position().z, restZ - 0.1f);

    const int frames = FramesUntil(PlayerState::Aim);
    ASSERT_GT(frames, 0);
    // Draw to 0.9 of the 0.8 s clip at HandBowTime x 1, raise over OpenBowTime x (3 - 1), then 0.05 s.
    const float expected = 0.9f * 0.8f / config.HandBowTime + config.OpenBowTime * 2.0f + 0.05f;
    // The 11 adds the frames already run before counting began: one after the press and ten for
    // the nock check.
    EXPECT_NEAR((frames + 11) * PlayerRange::kDt, expected, 4 * PlayerRange::kDt);
    EXPECT_EQ(range.services.CountCue(AudioEnum::拉弓音效2), 1);
    EXPECT_EQ(range.services.CountCue(AudioEnum::拉弓音效3), 1);
    EXPECT_EQ(range.services.vibrations, std::vector<int>{50});
    // The finger offset is used up by the end of the draw. From here the arrow is a child of the
    // bow, so it moves with the bow and no longer with the hand.
    EXPECT_EQ(rig().ArrowToFinger, 0.0f);
    EXPECT_EQ(rig().NowArrow->transform()->parent(), rig().Ga_Bow->transform());
    range.Frame();
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowAtEye.z, 1e-4f);
    const Vector3 eye = rig().Ga_Bow->transform()->localPosition();
    EXPECT_NEAR(eye.x, AimGeometry::kBowAtEye.x, 1e-4f);
    EXPECT_NEAR(eye.y, AimGeometry::kBowAtEye.y, 1e-4f);
    // Iron Sight: AimDistance 25 zooms the world to a 30 mm sensor; the aim camera ends at 50 mm.
    EXPECT_NEAR(rig().WorldCamera->sensorSize.x, 30.0f, 1e-3f);
    EXPECT_NEAR(rig().AimCamera->focalLength, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig().WorldCamera->sensorSize.y, 24.0f);
}

// A bow id and the draw speed it should give. A bow with an openBowSpeed of 130 gives 1 + 30 / 100
// = 1.3.
struct BowCase {
    int bow;
    float drawSpeed;  // 1 + (openBowSpeed - 100) / 100
};

class PlayerBowTest : public PlayerTest, public ::testing::WithParamInterface<BowCase> {};

// The speed enters the timing twice. It divides the draw time and is subtracted from 3 in the
// raise, so at 1.45 the draw takes 0.72 / (1.45 x HandBowTime) and the raise 1.55 x OpenBowTime.
// Counting starts right after the press, so no earlier frames need adding here.
TEST_P(PlayerBowTest, AFasterBowShortensTheDrawAndTheRaise) {
    const BowCase c = GetParam();
    // The bow must be chosen before the press, since the draw that follows is the one being timed.
    SaveManager::_inst->SetPlayerNowChooseBow(c.bow);
    const auto& config = ConfigureManager::Current();
    range.PointerDown();
    const int frames = FramesUntil(PlayerState::Aim);
    ASSERT_GT(frames, 0);
    const float expected =
        0.9f * 0.8f / (config.HandBowTime * c.drawSpeed) + config.OpenBowTime * (3.0f - c.drawSpeed) + 0.05f;
    EXPECT_NEAR(frames * PlayerRange::kDt, expected, 3 * PlayerRange::kDt);
    EXPECT_NEAR(rig().ShootAnimator->speed(), config.HandBowTime * c.drawSpeed, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Bows, PlayerBowTest,
                         ::testing::Values(BowCase{1, 1.0f}, BowCase{4, 1.1f}, BowCase{5, 1.3f},
                                           BowCase{110, 1.45f}));

// Holds the aim for 120 frames and keeps the highest animation time seen. Checking only the last
// frame would miss a short overshoot, because the clip has come to rest near its start by then.
TEST_F(PlayerTest, TheHandGuardHoldsTheDrawInsideItsFirstNineTenths) {
    ASSERT_TRUE(range.DrawToAim());
    float highest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        range.Frame();
        highest = std::max(highest, rig().AnimatorTime);
    }
    EXPECT_LT(highest, 0.95f);
    // Played back past the start, nudged forward and frozen just past 0.
    EXPECT_EQ(rig().Ani_X, 0);
    // With the animator disabled the clip cannot move on by itself, so the time stays in the
    // narrow band from 0 up to 0.1.
    EXPECT_FALSE(rig().ShootAnimator->enabled());
    EXPECT_GE(rig().AnimatorTime, 0.0f);
    EXPECT_LT(rig().AnimatorTime, 0.1f);
}

// The release comes before the draw has reached 0.9 of the clip, so the raise has not begun. The
// rig must return to Stay with the same arrow still nocked, no shooting cue and no pause.
TEST_F(PlayerTest, AQuickPressAndReleaseLetsTheBowDownAndShootsNothing) {
    const Ref<Arrow> nocked = rig().NowArrow;
    range.PointerDown();
    range.Frames(10);
    ASSERT_EQ(rig().playerState, PlayerState::DrawBow);
    EXPECT_LT(rig().AnimatorTime, 0.9f);
    range.PointerUp();
    range.Frame();
    EXPECT_EQ(rig().ArrowToFinger, rig().ArrowToFinger_0);
    // A SingSpeed of -1 plays the draw clip backwards, while the animator's own speed stays
    // positive at HandBowTime.
    EXPECT_FLOAT_EQ(rig().ShootAnimator->GetFloat("SingSpeed"), -1.0f);
    EXPECT_FLOAT_EQ(rig().ShootAnimator->speed(), ConfigureManager::Current().HandBowTime);
    const int frames = FramesUntil(PlayerState::Stay);
    ASSERT_GE(frames, 0);
    EXPECT_LE(frames * PlayerRange::kDt, 0.5f * ConfigureManager::Current().OpenBowTime + 2 * PlayerRange::kDt);
    // Another second or so of frames would reveal a raise or a shot that was left scheduled after
    // the let-down.
    range.Frames(60);
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    EXPECT_TRUE(rig().NowArrow == nocked);
    EXPECT_EQ(nocked->arrowState, ArrowState::Wait);
    EXPECT_EQ(range.services.CountCue(AudioEnum::射箭音效1), 0);
    EXPECT_EQ(range.services.pauses, 0);
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowRest.z, 1e-5f);
    // The arrow followed the hand back to where it was nocked.
    EXPECT_NEAR(nocked->transform()->position().z - rig().Ga_Finger->transform()->position().z, rig().ArrowToFinger_0,
                1e-4f);
}

// The bow's z falls as it comes up to the eye, so a depth 0.2 below rest proves the raise is under
// way before the release. The third draw cue belongs to a completed raise and must stay unplayed.
TEST_F(PlayerTest, ALetDownDuringTheRaiseStopsIt) {
    range.PointerDown();
    ASSERT_TRUE(range.RunUntil([&] { return BowDepth() < AimGeometry::kBowRest.z - 0.2f; }));
    range.PointerUp();
    range.Frames(90);
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowRest.z, 1e-5f);
    EXPECT_EQ(range.services.CountCue(AudioEnum::拉弓音效3), 0);
}

// The press during the flight has no effect at the time, but the pointer is still down when the
// rig returns to Stay. The next frame then starts a draw without a new press.
TEST_F(PlayerTest, APointerStillHeldWhenTheFlightEndsStartsTheNextDraw) {
    range.AddCatchAll(60.0f);
    ASSERT_TRUE(range.DrawToAim());
    range.PointerUp();
    range.Frame();
    ASSERT_EQ(rig().playerState, PlayerState::WaitForEnd);
    range.PointerDown();  // pressed and held while the arrow flies: ignored
    range.Frames(5);
    EXPECT_EQ(rig().playerState, PlayerState::WaitForEnd);
    ASSERT_TRUE(range.RunUntil([&] { return rig().playerState != PlayerState::WaitForEnd; }));
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    range.Frame();
    EXPECT_EQ(rig().playerState, PlayerState::DrawBow);
    EXPECT_TRUE(rig().NowArrow);
    // One cue comes from the first draw and one from the draw after the flight. A third would mean
    // the press during the flight had been acted on.
    EXPECT_EQ(range.services.CountCue(AudioEnum::拉弓音效1), 2);
}

// A stage setup and whether the rig should refuse to draw in it. `hud` matters because the limits
// count only while it is on.
struct FrozenCase {
    int stageType;
    bool hud;
    int arrows;
    float time;
    bool frozen;
};

class PlayerFrozenTest : public PlayerTest, public ::testing::WithParamInterface<FrozenCase> {};

// Plants values that a running rig would overwrite, then presses and lets 20 frames pass. If the
// rig is frozen they survive, and if it is not, both the animation time and the launcher's
// rotation change.
TEST_P(PlayerFrozenTest, NoArrowsOrNoTimeLeftFreezesTheRig) {
    const FrozenCase c = GetParam();
    StageData stage;
    stage.StageType = c.stageType;
    range.services.stage = stage;
    range.services.hud = c.hud;
    range.services.nowArrows = c.arrows;
    range.services.gameTime = c.time;
    const Quaternion launcher = math::Euler(0, 30, 0);
    rig().Ga_AimToWorld->transform()->SetLocalRotation(launcher);
    // The value lies far outside the clip's normal range, so finding it unchanged shows that the
    // hand guard did not run.
    rig().AnimatorTime = -5.0f;
    range.PointerDown();
    range.Frames(20);
    EXPECT_EQ(rig().playerState == PlayerState::Stay, c.frozen);
    // The aim point is still refreshed; the guard and the launcher only run when not frozen.
    EXPECT_GT(rig().m_pos1.x, 0.0f);
    EXPECT_EQ(rig().AnimatorTime == -5.0f, c.frozen);
    // For unit quaternions the absolute dot product is 1 when both describe the same rotation. The
    // absolute value is needed because q and -q are the same turn.
    const float turn = std::abs(glm::dot(rig().Ga_AimToWorld->transform()->localRotation(), launcher));
    EXPECT_EQ(turn > 0.9999f, c.frozen);
}

// Types 1 and 4 freeze at zero arrows, and type 3 freezes when its time is zero or below. Type 3
// with no arrows but 5 seconds left still runs, type 2 runs with neither, and type 1 without the
// HUD runs at zero arrows.
INSTANTIATE_TEST_SUITE_P(Stages, PlayerFrozenTest,
                         ::testing::Values(FrozenCase{1, true, 0, 10, true}, FrozenCase{4, true, 0, 10, true},
                                           FrozenCase{3, true, 3, 0, true}, FrozenCase{3, true, 3, -1, true},
                                           FrozenCase{1, true, 1, 10, false}, FrozenCase{3, true, 0, 5, false},
                                           FrozenCase{2, true, 0, 0, false}, FrozenCase{1, false, 0, 0, false}));

// Three large moves push the velocity to its limit on both axes, with opposite signs so that a
// clamp working in one direction only would show. Ten frames with no movement then shift the aim
// by 10 x 0.001 = 0.01.
TEST_F(PlayerTest, AimVelocityIsClampedAndNotDamped) {
    ASSERT_TRUE(range.DrawToAim());
    range.Frame();
    const float max = rig().SlidingMax;
    ASSERT_FLOAT_EQ(max, 0.001f);
    for (int i = 0; i < 3; ++i) {
        range.MovePointer({200, -200});
        range.Frame();
    }
    EXPECT_FLOAT_EQ(rig().Pos_Axis.x, max);
    EXPECT_FLOAT_EQ(rig().Pos_Axis.y, -max);
    // The finger stops; the aim drifts on at the last velocity.
    const Vector2 before = rig().shift;
    range.Frames(10);
    EXPECT_NEAR(rig().shift.x - before.x, 10 * max, 1e-5f);
    EXPECT_NEAR(rig().shift.y - before.y, -10 * max, 1e-5f);
    EXPECT_EQ(rig().WorldCamera->lensShift, rig().shift);
    // Only the world camera's lens shifts. The aim camera stays centred, so the scene slides
    // behind the scope.
    EXPECT_EQ(rig().AimCamera->lensShift, Vector2(0.0f));
    // A small movement the other way only slows it: BowMoveSpeed x dt x motion.
    range.MovePointer({-6, 0});
    // A pointer move of -6 counts as a motion of -0.6. It is added to the velocity and does not
    // replace it, and the untouched y axis keeps its full speed.
    range.Frame();
    const float slowed = max + ConfigureManager::Current().BowMoveSpeed * PlayerRange::kDt * -0.6f;
    EXPECT_NEAR(rig().Pos_Axis.x, slowed, 1e-6f);
    EXPECT_FLOAT_EQ(rig().Pos_Axis.y, -max);
}

// Starts half a step inside the limit. The first frame would take 1.0995 + 0.001 to 1.1005, so the
// clamp to 1.1 has to act at once and hold through the remaining frames.
TEST_F(PlayerTest, TheAimOffsetNeverLeavesItsBounds) {
    ASSERT_TRUE(range.DrawToAim());
    rig().shift = {1.0995f, -1.0995f};
    rig().Pos_Axis = {0.001f, -0.001f};
    range.Frames(5);
    EXPECT_FLOAT_EQ(rig().shift.x, 1.1f);
    EXPECT_FLOAT_EQ(rig().shift.y, -1.1f);
    EXPECT_EQ(rig().WorldCamera->lensShift, Vector2(1.1f, -1.1f));
}

// Here the velocity is the pointer movement divided by 1000, so 300 gives 0.3, well above the
// limit used with inertia. A frame without movement sets it back to zero.
TEST_F(PlayerTest, WithoutInertiaTheAimFollowsTheFinger) {
    range.services.noInertia = true;
    ASSERT_TRUE(range.DrawToAim());
    range.MovePointer({300, 50});
    range.Frame();
    EXPECT_NEAR(rig().Pos_Axis.x, 0.3f, 1e-5f);
    EXPECT_NEAR(rig().Pos_Axis.y, 0.05f, 1e-5f);
    range.Frame();
    EXPECT_EQ(rig().Pos_Axis, Vector2(0.0f));
}

TEST_F(PlayerTest, ReleasingWhileAimingShootsTheArrow) {
    ASSERT_TRUE(range.DrawToAim());
    // The rig lets go of its arrow when it shoots, so the test keeps its own reference to examine
    // the arrow in flight.
    const Ref<Arrow> arrow = rig().NowArrow;
    range.PointerUp();
    range.Frame();
    EXPECT_EQ(rig().playerState, PlayerState::WaitForEnd);
    EXPECT_FALSE(rig().NowArrow);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->arrowState, ArrowState::Shoot);
    EXPECT_EQ(arrow->transform()->parent(), nullptr);
    EXPECT_EQ(range.services.stoppedCues, std::vector<AudioEnum>{AudioEnum::拉弓音效3});
    EXPECT_EQ(range.services.CountCue(AudioEnum::射箭音效1), 1);
    EXPECT_EQ(range.services.pauses, 1);
    // The first vibration came when the aim was reached and the second comes with the release.
    EXPECT_EQ(range.services.vibrations, (std::vector<int>{50, 50}));
    EXPECT_EQ(range.services.cameraSwitches, std::vector<bool>{false});
    // The hand plays back, the aim and the zoom are reset.
    EXPECT_FLOAT_EQ(rig().ShootAnimator->speed(), 0.35f / ConfigureManager::Current().OpenBowTime);
    EXPECT_FLOAT_EQ(rig().ShootAnimator->GetFloat("SingSpeed"), -1.0f);
    EXPECT_EQ(rig().shift, Vector2(0.0f));
    EXPECT_EQ(rig().WorldCamera->lensShift, Vector2(0.0f));
    // Input is ignored while the arrow flies.
    range.PointerDown();
    range.Frames(3);
    EXPECT_EQ(rig().playerState, PlayerState::WaitForEnd);
}

// The catch-all gives the arrow something to hit, which ends the flight. The arrow's camera must
// be gone by then, and one more frame is run before the next arrow, the bow and the zoom are
// checked.
TEST_F(PlayerTest, TheRigReturnsToStayWhenItsArrowsFlightEnds) {
    range.AddCatchAll(40.0f);
    ASSERT_TRUE(range.DrawToAim());
    range.PointerUp();
    range.Frame();
    ASSERT_TRUE(range.RunUntil([&] { return rig().playerState == PlayerState::Stay; }));
    EXPECT_EQ(range.services.plays, 1);
    EXPECT_EQ(range.scene().FindByName("ArrowCameraParent"), nullptr);
    range.Frame();
    ASSERT_TRUE(rig().NowArrow);
    EXPECT_EQ(rig().NowArrow->arrowState, ArrowState::Wait);
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowRest.z, 1e-5f);
    EXPECT_FLOAT_EQ(rig().WorldCamera->sensorSize.x, 36.0f);
}

// F4 forces the state back to Stay from a full aim, and F2 plays the draw clip forwards at double
// speed.
TEST_F(PlayerTest, DebugKeysReplayTheDrawAndResetTheState) {
    ASSERT_TRUE(range.DrawToAim());
    Input::KeyDown(KeyCode::F4);
    range.Frame();
    Input::KeyUp(KeyCode::F4);
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    // The pointer has been held since the draw, and a held pointer in Stay starts a new one, so it
    // is released before the next frame.
    range.PointerUp();
    range.Frames(2);
    Input::KeyDown(KeyCode::F2);
    range.Frame();
    Input::KeyUp(KeyCode::F2);
    EXPECT_TRUE(rig().ShootAnimator->enabled());
    EXPECT_FLOAT_EQ(rig().ShootAnimator->speed(), 2.0f);
    EXPECT_FLOAT_EQ(rig().ShootAnimator->GetFloat("SingSpeed"), 1.0f);
}

// The pointer is held for 30 frames, which would normally start a draw. In edit mode only `m_pos1`
// is still refreshed.
TEST_F(PlayerTest, EditorModeKeepsOnlyTheAimPoint) {
    range.services.edit = true;
    range.PointerDown();
    range.Frames(30);
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    EXPECT_GT(rig().m_pos1.x, 0.0f);
    EXPECT_EQ(range.services.CountCue(AudioEnum::拉弓音效1), 0);
}

// Both calls are checked without a frame between them, so the effects are immediate. Passing false
// clears the offset, the velocity and the world zoom but leaves the bow at the eye. Passing true
// also returns the bow, the aim camera and the aim object to their rest values.
TEST_F(PlayerTest, AimResetPutsTheBowBackForANewGame) {
    ASSERT_TRUE(range.DrawToAim());
    rig().shift = {0.3f, 0.2f};
    rig().Pos_Axis = {0.001f, 0.001f};
    rig().AimReset(false);
    EXPECT_EQ(rig().shift, Vector2(0.0f));
    EXPECT_EQ(rig().Pos_Axis, Vector2(0.0f));
    EXPECT_FLOAT_EQ(rig().WorldCamera->sensorSize.x, 36.0f);
    EXPECT_NEAR(rig().AimCamera->focalLength, 50.0f, 1e-3f);  // the bow is still at the eye
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowAtEye.z, 1e-4f);
    rig().AimReset(true);
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowRest.z, 1e-6f);
    EXPECT_FLOAT_EQ(rig().AimCamera->focalLength, 60.0f);
    EXPECT_EQ(rig().Ga_Aim->transform()->localPosition(), Vector3(0.0f, 6.8f, 0.0f));
}

// The angle is in degrees, measured clockwise from straight up, so x is power x sin(angle) and y
// is power x cos(angle). Power 10 at 30 degrees gives (5, 8.66), and 270 degrees points to the
// left.
struct WindCase {
    float power, angle;
    Vector3 expected;
};

class PlayerWindTest : public PlayerTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(PlayerWindTest, WindVectorFromPowerAndAngle) {
    const WindCase c = GetParam();
    rig().SetWind(c.power, c.angle);
    EXPECT_FLOAT_EQ(rig().WindPower, c.power);
    EXPECT_FLOAT_EQ(rig().WindJD, c.angle);
    EXPECT_NEAR(rig().WindVector.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(rig().WindVector.y, c.expected.y, 1e-5f);
    EXPECT_EQ(rig().WindVector.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Angles, PlayerWindTest,
                         ::testing::Values(WindCase{0, 75, {0, 0, 0}}, WindCase{12, 90, {12, 0, 0}},
                                           WindCase{12, 0, {0, 12, 0}}, WindCase{20, 270, {-20, 0, 0}},
                                           WindCase{10, 30, {5, 8.660254f, 0}}));

// Each setter must replace the model in its holder, not add another beside it, which is why the
// child counts are checked along with the names.
TEST_F(PlayerTest, EquipmentModelsFollowTheChosenItems) {
    rig().SetBow();
    rig().SetArrow();
    rig().SetAim();
    Transform* bowHolder = Holder(rig().Ga_Bow, "Bow");
    Transform* arrowHolder = rig().ArrowPrefab->transform()->Find("Prefab");
    Transform* scopeHolder = rig().MagnifierMass->transform();
    ASSERT_EQ(bowHolder->childCount(), 1);
    ASSERT_EQ(arrowHolder->childCount(), 1);
    ASSERT_EQ(scopeHolder->childCount(), 1);
    EXPECT_EQ(bowHolder->GetChild(0)->gameObject()->name(), "Bow_1");
    EXPECT_EQ(arrowHolder->GetChild(0)->gameObject()->name(), "Arrow_1001");
    EXPECT_EQ(scopeHolder->GetChild(0)->gameObject()->name(), "Aim_2001");
    EXPECT_EQ(rig().Mesh_Bow->layer(), 10);
    EXPECT_EQ(rig().Mesh_Bow->transform()->localPosition(), Vector3(0.0f));
    EXPECT_EQ(rig().Mesh_Aim->transform()->GetChild(0)->gameObject()->layer(), 10);

    SaveManager::_inst->SetPlayerNowChooseBow(3);
    SaveManager::_inst->SetPlayerNowChooseArrow(1003);
    SaveManager::_inst->SetPlayerNowChooseAim(2004);
    rig().SetBow();
    rig().SetArrow();
    rig().SetAim();
    // Repeating the call with the same choice must still leave a single arrow model.
    rig().SetArrow();
    range.Frame();
    ASSERT_EQ(bowHolder->childCount(), 1);
    ASSERT_EQ(arrowHolder->childCount(), 1);
    ASSERT_EQ(scopeHolder->childCount(), 1);
    EXPECT_EQ(bowHolder->GetChild(0)->gameObject()->name(), "Bow_3");
    EXPECT_EQ(arrowHolder->GetChild(0)->gameObject()->name(), "Arrow_1003");
    EXPECT_EQ(scopeHolder->GetChild(0)->gameObject()->name(), "Aim_2004");

    // Arrows made from now on carry the new model.
    range.AddCatchAll(30.0f);
    // The arrow nocked now was made before the change, so it has to be shot. `NowArrow` is empty
    // during the flight, and the next arrow to fill it is made from the updated template.
    ASSERT_TRUE(range.DrawToAim());
    range.PointerUp();
    range.Frame();
    ASSERT_TRUE(range.RunUntil([&] { return bool(rig().NowArrow); }));
    Transform* model = rig().NowArrow->transform()->Find("Prefab");
    ASSERT_EQ(model->childCount(), 1);
    EXPECT_EQ(model->GetChild(0)->gameObject()->name(), "Arrow_1003");
    // The Eagle Eye zooms to a 12 mm sensor.
    ASSERT_TRUE(range.DrawToAim());
    range.Frame();
    EXPECT_NEAR(rig().WorldCamera->sensorSize.x, 12.0f, 1e-3f);
}

// Bow 999 has no model. The log capture is set up before the call so that it sees the error, and
// the holder must end up empty, without the earlier bow left in it.
TEST_F(PlayerTest, AMissingModelIsReportedAndLeavesNoModel) {
    LogCapture log;
    SaveManager::_inst->SetPlayerNowChooseBow(999);
    rig().SetBow();
    EXPECT_FALSE(rig().Mesh_Bow);
    EXPECT_EQ(Holder(rig().Ga_Bow, "Bow")->childCount(), 0);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace qf
