// Arrow flight, wind drift, contacts and scoring, the end of flight and the arrow camera.
#include "PlayerRange.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// The shots start at x 0 and height 6.8, the height at which most targets here are placed, so a
// level shot along +Z meets their centres.
const Vector3 kEye{0, 6.8f, 0};

// Concentric ring colliders "10" (smallest, farthest) to `outer`, 0.02 apart in depth: a shot near
// the centre enters every one of them within a single step.
std::vector<PlayerRange::Part> Rings(int outer) {
    std::vector<PlayerRange::Part> parts;
    for (int ring = outer; ring <= 10; ++ring) {
        // Ring 10 reaches 0.25 from the centre and each lower ring 0.25 more: ring 8 reaches 0.75
        // and ring 5 reaches 1.5. A higher ring therefore lies inside all the lower ones.
        const float half = 0.25f * static_cast<float>(11 - ring);
        // The outermost ring has depth offset 0 and is met first. From 8 the offsets are 0, 0.02
        // and 0.04, far less than the 1.67 units an arrow at speed 100 covers in a frame.
        parts.push_back({"Rings/" + std::to_string(ring), {2 * half, 2 * half, 0.02f},
                         {0, 0, 0.02f * static_cast<float>(ring - outer)}});
    }
    return parts;
}

void RingTarget(TargetPrefab& t) { t.ScoringRing = true; }

// Builds a fresh range for each test with a chosen wind tuning. Tests launch an arrow, run frames
// until it finishes, then read the scores, cues and vibrations that the range's services recorded.
class ArrowTest : public ::testing::Test {
protected:
    explicit ArrowTest(float windInfluence = 2.0f)
        : range([windInfluence](ConfigureManager& c) { c.WindInfluence = windInfluence; }) {}

    // Runs until the arrow has reported its score.
    bool Finish(Arrow* arrow, int maxFrames = 600) {
        // The Ref turns null when the arrow is destroyed, so the wait also ends for an arrow that
        // is gone. The result is false only if maxFrames pass first.
        Ref<Arrow> a(arrow);
        return range.RunUntil([a] { return !a || a->arrowState == ArrowState::Finish; }, maxFrames);
    }
    // Frames until the closing shot hands the match back.
    int FramesToHandBack() {
        // The count is read on entry, so call this right after Finish; a hand-back that has
        // already happened would not be seen. The check comes before each frame, which makes the
        // result the number of frames run.
        const int before = range.services.plays;
        for (int i = 0; i < 600; ++i) {
            if (range.services.plays > before) return i;
            range.Frame();
        }
        // As a time, -1 is below zero, so a match that is not handed back fails the callers'
        // duration checks.
        return -1;
    }
    // Names come in the order of contact; a collider whose object has been destroyed shows as
    // (gone).
    std::vector<std::string> Touched(const Arrow& arrow) {
        std::vector<std::string> names;
        for (const Ref<GameObject>& go : arrow.CollisionGaList) names.push_back(go ? go->name() : "(gone)");
        return names;
    }

    PlayerRange range;
};

// The launch itself makes the camera, at the configured start position and as the last root of the
// scene. It has no parent, so it does not inherit the arrow's movement.
TEST_F(ArrowTest, LaunchSetsTheSpeedAndMakesTheFollowCamera) {
    LogCapture log;
    Arrow* arrow = range.LaunchArrow(kEye);
    EXPECT_EQ(arrow->arrowState, ArrowState::Shoot);
    EXPECT_FLOAT_EQ(arrow->ShootSpeed, 100.0f);
    EXPECT_EQ(range.services.CountCue(AudioEnum::射箭音效1), 1);
    EXPECT_EQ(range.services.cameraSwitches, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("装备加成后箭速度：100", LogLevel::Info));
    ASSERT_TRUE(arrow->ArrowCamera);
    ASSERT_TRUE(arrow->Camera_Parent);
    const Camera& camera = *arrow->ArrowCamera;
    EXPECT_EQ(arrow->Camera_Parent->name(), "ArrowCameraParent");
    EXPECT_EQ(arrow->Camera_Parent->transform()->parent(), nullptr);
    EXPECT_EQ(range.scene().roots().back(), arrow->Camera_Parent->transform());
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera.depth, 10.0f);
    EXPECT_EQ(camera.cullingMask, 9729);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 6000.0f);
    const Vector3 begin = ConfigureManager::Current().ArrowCameraPos_Begin;
    EXPECT_NEAR(glm::distance(arrow->Camera_Parent->transform()->position(), begin), 0.0f, 1e-5f);
    // Following does not begin with the launch; it is on after the four frames run below.
    EXPECT_FALSE(arrow->CameraFollow);

    range.Frame();
    EXPECT_EQ(Camera::main(), arrow->ArrowCamera.get());
    EXPECT_TRUE(arrow->Tail->activeSelf());
    range.Frames(3);
    EXPECT_TRUE(arrow->CameraFollow);
    // The camera chases at no more than 50 units per second.
    const Vector3 before = arrow->Camera_Parent->transform()->position();
    range.Frame();
    const float moved = glm::distance(arrow->Camera_Parent->transform()->position(), before);
    EXPECT_GT(moved, 0.0f);
    // At 60 frames a second the cap is about 0.83 units a frame, half of what the arrow covers at
    // speed 100, so the camera falls behind. The small extra allows for rounding.
    EXPECT_LE(moved, 50.0f * PlayerRange::kDt + 1e-4f);
}

TEST_F(ArrowTest, TheBowsPowerSetsTheSpeed) {
    SaveManager::_inst->SetPlayerNowChooseBow(4);  // poundage 300
    Arrow* arrow = range.LaunchArrow(kEye);
    EXPECT_FLOAT_EQ(arrow->ShootSpeed, 130.0f);
    const float z0 = arrow->transform()->position().z;
    range.Frames(30);
    // 30 frames are half a second, so the arrow covers 130 x 0.5 = 65 units.
    EXPECT_NEAR(arrow->transform()->position().z - z0, 130.0f * 0.5f, 1e-2f);
}

// Contacts are collected first and scored later. The best ring counts, not the sum: touching 8, 9
// and 10 gives 10, not 27.
TEST_F(ArrowTest, RingsTouchedInOneStepScoreTheHighest) {
    TargetPrefab* board = range.AddTarget("Target_2", {0, 6.8f, 29}, Rings(8), RingTarget);
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(range.RunUntil([&] { return !arrow->CollisionGaList.empty(); }));
    EXPECT_EQ(Touched(*arrow), (std::vector<std::string>{"8", "9", "10"}));
    EXPECT_TRUE(arrow->ForceStop);
    EXPECT_EQ(arrow->MBTarget.get(), board);
    EXPECT_EQ(arrow->transform()->parent(), board->transform());
    EXPECT_EQ(range.services.flashes, 3);
    // At the moment of contact nothing is reported yet; the score arrives with the Finish state.
    EXPECT_TRUE(range.services.playerScores.empty());
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(arrow->ScoringRingScore, 10);
    EXPECT_EQ(arrow->AllScore, 10);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{10});
    EXPECT_EQ(range.services.CountCue(AudioEnum::中靶音效10), 1);
    // One vibration for the whole board, although three rings were touched.
    EXPECT_EQ(range.services.vibrations, std::vector<int>{250});
    EXPECT_EQ(arrow->gameObject()->layer(), 0);
    EXPECT_FALSE(arrow->Tail->activeSelf());
    // It stays stuck where it struck: it no longer moves, and the model sits at the contact point.
    const Vector3 stuck = arrow->transform()->position();
    range.Frames(10);
    EXPECT_EQ(arrow->transform()->position(), stuck);
    EXPECT_NE(arrow->transform()->Find("Prefab")->GetChild(0)->localPosition().z, 0.0f);
    const Transform* marker = board->transform()->Find("Rings/8")->Find("Hit");
    ASSERT_NE(marker, nullptr);
    // The Hit marker hangs under ring 8, the first one touched. The ring is 0.02 thick around z
    // 29, so its near face is at 28.99.
    EXPECT_NEAR(marker->position().z, 29.0f - 0.01f, 1e-3f);
    // The closing shot lasts 2 s, then the match goes on.
    const int frames = FramesToHandBack();
    EXPECT_NEAR(frames * PlayerRange::kDt, 2.0f, 0.2f);
    EXPECT_EQ(range.scene().FindByName("ArrowCameraParent"), nullptr);
}

TEST_F(ArrowTest, ASingleRingScoresItsValue) {
    range.AddTarget("Target_2", {0, 6.8f, 29}, Rings(5), RingTarget);
    // Ring 7 reaches 1.0 and ring 8 only 0.75, so an offset of 0.9 falls between their edges.
    Arrow* arrow = range.LaunchArrow({0.9f, 6.8f, 0});  // through rings 5 to 7, outside ring 8
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(Touched(*arrow), (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_EQ(arrow->ScoringRingScore, 7);
    EXPECT_EQ(range.services.CountCue(AudioEnum::中靶音效7), 1);
    EXPECT_EQ(range.services.vibrations, std::vector<int>{50});
}

// The cue and the vibration in milliseconds expected for a part named by this ring number.
struct RingCueCase {
    int ring;
    AudioEnum cue;
    int vibration;
};

class ArrowRingCueTest : public ArrowTest, public ::testing::WithParamInterface<RingCueCase> {};

TEST_P(ArrowRingCueTest, TheRingValuePicksTheCueAndTheVibration) {
    const RingCueCase c = GetParam();
    // A single face two units wide, so exactly one ring is touched and its number alone decides
    // the result.
    range.AddTarget("Target_2", {0, 6.8f, 29}, {{"Face/" + std::to_string(c.ring), {2, 2, 0.02f}}}, RingTarget);
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    // The launch plays a cue of its own, so the ring's cue is looked for at the end of the list.
    EXPECT_EQ(range.services.cues.back(), c.cue);
    EXPECT_EQ(range.services.vibrations, std::vector<int>{c.vibration});
    EXPECT_EQ(range.services.playerScores, std::vector<int>{std::max(c.ring, 0)});
}

// The cue is held between 1 and 10: ring 0 plays the cue of 1 and ring 12 that of 10. The score is
// not capped, so 12 scores 12. The long vibration starts at ring 10.
INSTANTIATE_TEST_SUITE_P(Rings, ArrowRingCueTest,
                         ::testing::Values(RingCueCase{0, AudioEnum::中靶音效1, 50}, RingCueCase{1, AudioEnum::中靶音效1, 50},
                                           RingCueCase{2, AudioEnum::中靶音效2, 50}, RingCueCase{9, AudioEnum::中靶音效9, 50},
                                           RingCueCase{10, AudioEnum::中靶音效10, 250},
                                           RingCueCase{12, AudioEnum::中靶音效10, 250}));

// Balloon scores add up along one flight: 4 + 6 = 10, reported once when the flight ends and not
// balloon by balloon.
TEST_F(ArrowTest, BalloonsPopAndTheFlightEndsAtTheLastOne) {
    range.AddCatchAll();
    // Aimed down at the ground 40 ahead, through two balloons.
    const Vector3 down = glm::normalize(Vector3(0, -6.8f, 40));
    auto balloon = [](int score) {
        return [score](TargetPrefab& t) {
            t.Balloon = true;
            t.Score = score;
        };
    };
    TargetPrefab* first = range.AddTarget("Target_13", kEye + down * 10.0f, {{"Skin", {1, 1, 0.5f}}}, balloon(4));
    TargetPrefab* second = range.AddTarget("Target_14", kEye + down * 25.0f, {{"Skin", {1, 1, 0.5f}}}, balloon(6));
    Arrow* arrow = range.LaunchArrow(kEye, down);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_TRUE(first->Shooted);
    EXPECT_TRUE(second->Shooted);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{10});
    EXPECT_EQ(arrow->AllScore, 10);
    // The arrow flew on through the first balloon toward the second and vanished with it: nothing
    // lay beyond, so the flight did not go on to the ground.
    EXPECT_EQ(arrow->transform()->GetChild(0)->localScale(), Vector3(0.0f));
    EXPECT_EQ(arrow->transform()->parent(), second->transform());
    EXPECT_LT(glm::length(arrow->transform()->position() - second->transform()->position()), 2.0f);
    const int frames = FramesToHandBack();
    // An arrow that vanished gets a short closing shot of 0.5 s; one left stuck in a target gets 2
    // s.
    EXPECT_NEAR(frames * PlayerRange::kDt, 0.5f, 0.1f);
}

// The balloon's 5 points and ring 9 are reported as one score, 5 + 9 = 14.
TEST_F(ArrowTest, BalloonsBeforeABoardScoreTogetherWithIt) {
    range.AddTarget("Target_13", {0, 6.8f, 12}, {{"Skin", {1, 1, 0.5f}}}, [](TargetPrefab& t) {
        t.Balloon = true;
        t.Score = 5;
    });
    range.AddTarget("Target_2", {0, 6.8f, 29}, {{"Face/9", {2, 2, 0.02f}}}, RingTarget);
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(range.services.playerScores, std::vector<int>{14});
}

// The bottle is marked Shooted and the arrow's model is scaled to zero. ForceStop stays false,
// unlike for an arrow stuck in a board.
TEST_F(ArrowTest, FragileCargoBreaksAndTakesTheArrowWithIt) {
    TargetPrefab* bottle = range.AddTarget("Target_6", {0, 6.8f, 20}, {{"Glass", {0.4f, 1, 0.4f}}}, [](TargetPrefab& t) {
        t.FragileCargo = true;
        t.Score = 10;
    });
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_TRUE(bottle->Shooted);
    EXPECT_FALSE(arrow->ForceStop);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{10});
    EXPECT_EQ(arrow->transform()->GetChild(0)->localScale(), Vector3(0.0f));
    EXPECT_NEAR(FramesToHandBack() * PlayerRange::kDt, 0.5f, 0.1f);
}

// A target with none of the kind flags set pays its plain Score and is not marked Shooted. The
// arrow keeps its full scale and gets the long closing shot.
TEST_F(ArrowTest, AnyOtherTargetStopsTheArrowAndScores) {
    TargetPrefab* crate = range.AddTarget("Target_40", {0, 6.8f, 20}, {{"Box", {1, 1, 1}}}, [](TargetPrefab& t) {
        t.Score = 3;
    });
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_FALSE(crate->Shooted);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{3});
    EXPECT_EQ(arrow->transform()->GetChild(0)->localScale(), Vector3(1.0f));
    EXPECT_NEAR(FramesToHandBack() * PlayerRange::kDt, 2.0f, 0.2f);
}

// With both flags set the ring decides the score, 6 here, and the target is not treated as a
// bottle: it tips instead. The tip to 80 degrees is done within 20 frames, a third of a second,
// and the struck face's collider is then off.
TEST_F(ArrowTest, ABreakableRingTargetTipsBackWhenStruck) {
    TargetPrefab* board = range.AddTarget("Target_3", {0, 6.8f, 29}, {{"Face/6", {2, 2, 0.02f}}}, [](TargetPrefab& t) {
        t.ScoringRing = true;
        t.FragileCargo = true;
    });
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_TRUE(arrow->FragileCargo);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{6});
    range.Frames(20);
    EXPECT_NEAR(board->transform()->localEulerAngles().x, 80.0f, 0.5f);
    EXPECT_TRUE(board->Shooted);
    EXPECT_FALSE(board->transform()->Find("Face/6")->gameObject()->GetComponent<BoxCollider>()->enabled());
}

TEST_F(ArrowTest, ADestroyedTargetIsFlownThrough) {
    range.AddCatchAll(60.0f);
    TargetPrefab* dead = range.AddTarget("Target_6", {0, 6.8f, 20}, {{"Glass", {1, 1, 0.4f}}}, [](TargetPrefab& t) {
        t.FragileCargo = true;
        t.Score = 10;
    });
    range.Frame();
    // Marked by hand as already destroyed, so the arrow meets a collider that is still there but
    // must not count.
    dead->Shooted = true;
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    // The contact still raises one flash, but it is neither listed nor scored, and the arrow goes
    // on to the wall at 60.
    EXPECT_EQ(range.services.flashes, 1);
    EXPECT_TRUE(arrow->CollisionGaList.empty());
    EXPECT_EQ(range.services.playerScores, std::vector<int>{0});
    EXPECT_GT(arrow->transform()->position().z, 59.0f);
}

// A miss reports a score of 0 rather than no score. The catch-all raises no flash, and the arrow
// vanishes with the short closing shot.
TEST_F(ArrowTest, TheCatchAllCollidersEndAMissWithoutPoints) {
    range.AddCatchAll(50.0f);
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(range.services.playerScores, std::vector<int>{0});
    EXPECT_EQ(range.services.flashes, 0);
    EXPECT_EQ(arrow->transform()->GetChild(0)->localScale(), Vector3(0.0f));
    EXPECT_NEAR(FramesToHandBack() * PlayerRange::kDt, 0.5f, 0.1f);
    // A second end changes nothing.
    arrow->ShootEnd(true);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{0});
}

// Body parts touched in one shot and the score expected from them. The number stands in the path,
// not in the collider's own name.
struct AnimalCase {
    std::vector<std::string> parts;  // paths below the animal, each ending in its collider
    int score;
};

class ArrowAnimalTest : public ArrowTest, public ::testing::WithParamInterface<AnimalCase> {};

TEST_P(ArrowAnimalTest, TheBestBodyPartScores) {
    const AnimalCase c = GetParam();
    std::vector<PlayerRange::Part> parts;
    for (size_t i = 0; i < c.parts.size(); ++i)
        parts.push_back({c.parts[i], {2, 2, 0.02f}, {0, 0, 0.02f * static_cast<float>(i)}});
    TargetPrefab* deer = range.AddTarget("Target_25", {0, 6.8f, 29}, parts, [](TargetPrefab& t) { t.Animal = true; });
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(arrow->AnimalScore, c.score);
    // A hit worth nothing, such as part 0, leaves the animal unmarked even though the arrow struck
    // it.
    EXPECT_EQ(deer->Shooted, c.score > 0);
    EXPECT_EQ(range.services.playerScores, std::vector<int>{c.score});
    // Each body part touched is scored once its tail has stretched, with a 50 ms vibration.
    EXPECT_EQ(range.services.vibrations, std::vector<int>(c.parts.size(), 50));
    EXPECT_EQ(arrow->transform()->GetChild(0)->localScale(), Vector3(1.0f));
    EXPECT_NEAR(FramesToHandBack() * PlayerRange::kDt, 2.0f, 0.2f);
}

// The best number touched wins, so 2 and 5 give 5. The number may name a child or a grandchild of
// the animal; in the last case it sits one level lower and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Parts, ArrowAnimalTest,
    ::testing::Values(AnimalCase{{"0/Collider"}, 0}, AnimalCase{{"Body/0/Collider", "Head/0/Collider"}, 0},
                      AnimalCase{{"3/Collider"}, 3}, AnimalCase{{"Body/2/Collider", "Body/5/Collider"}, 5},
                      AnimalCase{{"0/Collider", "Neck/4/Collider"}, 4},
                      // Colliders deeper than a grandchild part are not scored.
                      AnimalCase{{"Mesh/Body/7/Collider"}, 0}));

TEST_F(ArrowTest, AnAIArrowReportsAsTheSecondFighterAndLeavesTheRigAlone) {
    range.player().SetWind(10, 90);
    range.AddTarget("Target_2", {0, 6.8f, 29}, Rings(8), RingTarget);
    // The last argument makes this the other fighter's arrow: no follow camera, no camera switch,
    // and its score goes to aiScores.
    Arrow* arrow = range.LaunchArrow(kEye, {0, 0, 1}, false);
    EXPECT_FALSE(arrow->ArrowCamera);
    EXPECT_EQ(range.scene().FindByName("ArrowCameraParent"), nullptr);
    range.Frames(5);
    // In this wind the player's arrow 1001 drifts 0.5 units a second even at influence 1, about
    // 0.04 in five frames, so any wind reaching this arrow would show.
    EXPECT_NEAR(arrow->transform()->position().x, 0.0f, 1e-5f);  // no drift
    ASSERT_TRUE(Finish(arrow));
    // Three seconds outlast the 2 s closing shot of a player's arrow, so a hand-back by this arrow
    // would have shown in plays.
    range.Frames(180);
    EXPECT_EQ(range.services.aiScores, std::vector<int>{10});
    EXPECT_TRUE(range.services.playerScores.empty());
    EXPECT_TRUE(range.services.cameraSwitches.empty());
    EXPECT_EQ(range.services.plays, 0);
    EXPECT_EQ(range.player().playerState, PlayerState::Stay);
}

// A wind, the arrow it acts on and the drift expected after one second. Angle 0 blows up, 90 to
// the right and 270 to the left.
struct DriftCase {
    float power, angle;
    int arrowId;
    bool noWind;
    Vector2 perSecond;  // right and up
};

class ArrowDriftTest : public ArrowTest, public ::testing::WithParamInterface<DriftCase> {
protected:
    // Influence 1 instead of the fixture's usual 2, to which the expected drifts below are tied.
    ArrowDriftTest() : ArrowTest(1.0f) {}
};

TEST_P(ArrowDriftTest, WindDriftsThePlayersArrowSteadily) {
    const DriftCase c = GetParam();
    SaveManager::_inst->SetPlayerNowChooseArrow(c.arrowId);
    range.services.noWind = c.noWind;
    range.player().SetWind(c.power, c.angle);
    Arrow* arrow = range.LaunchArrow(kEye);
    // 60 frames are one second, so the position can be compared with the drift per second
    // directly, and the arrow is 100 units out.
    range.Frames(60);
    const Vector3 p = arrow->transform()->position();
    EXPECT_NEAR(p.x, c.perSecond.x, 1e-3f);
    EXPECT_NEAR(p.y - kEye.y, c.perSecond.y, 1e-3f);
    EXPECT_NEAR(p.z, 100.0f, 1e-2f);
}

// Power 10 drifts arrow 1001 by 0.5 a second. A WindCost of 35 takes 35 percent off: 0.5 x 0.65 =
// 0.325. The noWind service and a power of 0 both leave the flight straight.
INSTANTIATE_TEST_SUITE_P(Winds, ArrowDriftTest,
                         ::testing::Values(DriftCase{10, 90, 1001, false, {0.5f, 0}},
                                           DriftCase{10, 0, 1001, false, {0, 0.5f}},
                                           DriftCase{10, 270, 1001, false, {-0.5f, 0}},
                                           DriftCase{10, 90, 1004, false, {0.325f, 0}},  // WindCost 35
                                           DriftCase{10, 90, 1001, true, {0, 0}},
                                           DriftCase{0, 90, 1001, false, {0, 0}}));

TEST_F(ArrowTest, TheArrowSwitchesItsRenderersBackOnEveryFrame) {
    // A target that hides itself switches off every renderer below it, a stuck arrow's included.
    Arrow* arrow = range.LaunchArrow(kEye);
    std::vector<MeshRenderer*> renderers;
    arrow->gameObject()->GetComponentsInChildren(renderers, true);
    ASSERT_GE(renderers.size(), 4u);
    // Switched off directly, in place of a target hiding itself; one frame of the arrow has to
    // undo it.
    for (MeshRenderer* r : renderers) r->SetEnabled(false);
    range.Frame();
    for (MeshRenderer* r : renderers) EXPECT_TRUE(r->enabled());
}

// A pause can be lifted and the flight goes on. ForceStop also holds the arrow in place and
// switches its tail off.
TEST_F(ArrowTest, PausedOrStoppedArrowsDoNotMove) {
    Arrow* arrow = range.LaunchArrow(kEye);
    range.Frame();
    arrow->SetPause(true);
    const Vector3 held = arrow->transform()->position();
    range.Frames(5);
    EXPECT_EQ(arrow->transform()->position(), held);
    arrow->SetPause(false);
    range.Frame();
    EXPECT_GT(arrow->transform()->position().z, held.z);
    arrow->ForceStop = true;
    const Vector3 stopped = arrow->transform()->position();
    range.Frames(3);
    EXPECT_EQ(arrow->transform()->position(), stopped);
    EXPECT_FALSE(arrow->Tail->activeSelf());
}

TEST_F(ArrowTest, ContactsOutsideTheTargetLayerOrFlightAreIgnored) {
    LogCapture log;
    range.AddCatchAll(40.0f);
    TargetPrefab* crate = range.AddTarget("Target_40", {0, 6.8f, 20}, {{"Box", {1, 1, 1}}});
    GameObject* box = crate->transform()->Find("Box")->gameObject();
    // Layer 9 is the one whose contacts count; on layer 0 the crate is flown through without a
    // score.
    box->SetLayer(0);
    // A collider on layer 9 that belongs to no target is a fault of the scene: reported, flown past.
    GameObject* stray = range.scene().CreateGameObject("Stray");
    stray->SetLayer(9);
    stray->transform()->SetPosition({0, 6.8f, 10});
    stray->AddComponent<BoxCollider>();
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_TRUE(arrow->CollisionGaList.empty());
    EXPECT_EQ(range.services.playerScores, std::vector<int>{0});
    EXPECT_TRUE(log.Contains("belongs to no target", LogLevel::Error));
    // A finished arrow ignores further contacts.
    box->SetLayer(9);
    // Called directly because the arrow no longer flies into anything. The box is back on layer 9,
    // so only the finished state can turn this contact away.
    arrow->OnCheckCollision(box, {0, 6.8f, 20}, {0, 0, -1});
    EXPECT_TRUE(arrow->CollisionGaList.empty());
}

// The hit still ends the flight and plays the lowest cue, as ring 0 does, while the name is logged
// as an error.
TEST_F(ArrowTest, AScoringPartNotNamedByANumberCountsNothing) {
    LogCapture log;
    range.AddTarget("Target_2", {0, 6.8f, 29}, {{"Face/bullseye", {2, 2, 0.02f}}}, RingTarget);
    Arrow* arrow = range.LaunchArrow(kEye);
    ASSERT_TRUE(Finish(arrow));
    EXPECT_EQ(arrow->ScoringRingScore, 0);
    EXPECT_EQ(range.services.CountCue(AudioEnum::中靶音效1), 1);
    EXPECT_TRUE(log.Contains("not named by a number", LogLevel::Error));
}

// Builds a chain L1 to L5 below the target. From L4 the target is four levels up and is found;
// from L5 it is five up and the search gives null. Colliders nested deeper would therefore belong
// to no target.
TEST_F(ArrowTest, TheTargetIsFoundUpToFourLevelsAboveTheCollider) {
    GameObject* target = range.scene().CreateGameObject("Target_9");
    target->AddComponent<TargetPrefab>();
    Transform* at = target->transform();
    std::vector<GameObject*> chain;
    for (int level = 1; level <= 5; ++level) {
        chain.push_back(range.scene().CreateGameObject("L" + std::to_string(level), at));
        at = chain.back()->transform();
    }
    EXPECT_EQ(Arrow::GetTargetPrefabByCollisionGa(target), nullptr);  // the collider itself is not examined
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(Arrow::GetTargetPrefabByCollisionGa(chain[level - 1]), target->GetComponent<TargetPrefab>()) << level;
    EXPECT_EQ(Arrow::GetTargetPrefabByCollisionGa(chain[4]), nullptr);
    EXPECT_EQ(Arrow::GetTargetPrefabByCollisionGa(nullptr), nullptr);
}

}  // namespace
}  // namespace qf
