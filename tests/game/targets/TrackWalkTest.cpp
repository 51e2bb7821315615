// The walking rule of drawn tracks and what a track adds to its placement record.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPlacement.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TrackText.h"
#include "game/targets/TrackWalk.h"
#include "game/targets/TrueTrack.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// The points reached from point 0 over `legs` legs.
std::vector<int> Walk(int count, bool trackGoBack, int legs) {
    // Holds one entry per leg; the starting point 0 is not recorded, so the first entry is already
    // the end of leg one.
    std::vector<int> reached;
    int number = 0;
    bool goBack = false;
    for (int i = 0; i < legs; ++i) {
        // The walk keeps its state out here: Next gets the current point and direction and returns
        // both for the following leg. Losing the direction would break the back-and-forth mode,
        // where point 2 of 4 leads to 3 on the way out and to 1 on the way back.
        const TrackLeg leg = TrackWalk::Next(count, number, goBack, trackGoBack);
        number = leg.to;
        goBack = leg.goBackAfter;
        reached.push_back(number);
    }
    return reached;
}

TEST(TrackWalk, ACircuitGoesFromTheLastPointStraightToTheFirst) {
    EXPECT_EQ(Walk(4, false, 9), (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    // With two points, a circuit and a back-and-forth walk visit the same points, so this sequence
    // is also the one expected for the other mode.
    EXPECT_EQ(Walk(2, false, 4), (std::vector<int>{1, 0, 1, 0}));
}

TEST(TrackWalk, BackAndForthTurnsAtBothEnds) {
    // An end point is named once per turn: 2, 3, 2 and not 2, 3, 3, 2.
    EXPECT_EQ(Walk(4, true, 10), (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
    EXPECT_EQ(Walk(2, true, 4), (std::vector<int>{1, 0, 1, 0}));
}

TEST(TrackWalk, APointOutsideTheTrackIsBroughtBackIntoIt) {
    EXPECT_EQ(TrackWalk::Next(3, 7, false, false).to, 0);  // taken as the last point
    // The stored direction says back, but there is nothing before point 0, so the walk turns and
    // goes to point 1.
    EXPECT_EQ(TrackWalk::Next(3, -2, true, true).to, 1);   // taken as the first point
    EXPECT_EQ(TrackWalk::Next(1, 0, false, true).to, 0);   // nothing to walk
}

class TrackRecords : public ::testing::Test {
protected:
    GameObject* MakeTrack(Transform* parent) {
        GameObject* track = scene.CreateGameObject("Track_1", parent);
        // This 3 differs from the 0 in the record's [AnimationNumber:0] item, so the two numbers
        // cannot be mistaken for each other below.
        track->AddComponent<TargetPrefab>()->AnimationNumber = 3;
        track->AddComponent<TargetAnimation>();
        auto* record = track->AddComponent<TrueTrack>();
        record->TrackSpeed = 1.5f;
        record->TrackGoBack = true;
        auto* line = scene.CreateGameObject("Line", track->transform())->AddComponent<LineRenderer>();
        // The values exercise the number format: a negative, fractions that have no exact binary
        // form, and one small enough to be written with an exponent, 1E-05.
        line->positions = {{-1.25f, 0, 30}, {0.1f, 0, 30.35f}, {2, 0, 1e-5f}};
        return track;
    }
    Scene scene{"tracks"};
};

TEST_F(TrackRecords, APlacementRecordKeepsTheTracksPointsSpeedAndMode) {
    GameObject* parent = scene.CreateGameObject("TargetParent");
    MakeTrack(parent->transform());
    const std::string placement = TargetPlacement::TargetsToData(parent->transform());
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(placement.rfind("Track_1_0_0_0_1_1_1_0_3_[AnimationNumber:0] ", 0), 0u) << placement;
    EXPECT_NE(placement.find(" [ZombieRandomX:0] [TrackSpeed:1.5] [TrackGoBack:True] "
                             "[TrackPoints:-1.25;0;30|0.1;0;30.35|2;0;1E-05]"),
              std::string::npos)
        << placement;
    // Coordinates are split by semicolons and points by bars, so a record with a track still holds
    // no comma.
    EXPECT_EQ(placement.find(','), std::string::npos);

    // Read back into a template whose line and record hold other values.
    GameObject* templ = MakeTrack(nullptr);
    // With the line emptied and the mode switched off here, the three points and the True found in
    // the copy must have come from the text.
    templ->GetComponentInChildren<LineRenderer>()->positions.clear();
    templ->GetComponentInChildren<TrueTrack>()->TrackGoBack = false;
    GameObject* other = scene.CreateGameObject("OtherParent");
    TargetPlacement::DataToTargets(placement, other->transform(), {Ref<GameObject>(templ)}, nullptr);
    // Fatal on purpose, as GetChild(0) below needs the child to exist.
    ASSERT_EQ(other->transform()->childCount(), 1);
    GameObject* copy = other->transform()->GetChild(0)->gameObject();
    // The vectors are compared exactly, so the text must carry enough digits to give back the same
    // floats.
    EXPECT_EQ(copy->GetComponentInChildren<LineRenderer>()->positions,
              parent->transform()->GetChild(0)->gameObject()->GetComponentInChildren<LineRenderer>()->positions);
    EXPECT_EQ(copy->GetComponentInChildren<TrueTrack>()->TrackSpeed, 1.5f);
    EXPECT_TRUE(copy->GetComponentInChildren<TrueTrack>()->TrackGoBack);
    EXPECT_EQ(copy->GetComponent<TargetPrefab>()->AnimationNumber, 3);
    // Writing the copy out again must give the same text, so a save and load cycle does not drift.
    EXPECT_EQ(TargetPlacement::TargetsToData(other->transform()), placement);
}

TEST_F(TrackRecords, ATrackRecordWithoutTrackItemsKeepsTheTemplatesAndBadOnesAreRefused) {
    GameObject* track = MakeTrack(nullptr);
    TrueTrack& record = *track->GetComponent<TrueTrack>();
    LineRenderer& line = *track->GetComponentInChildren<LineRenderer>();
    // A copy is needed because line refers to the component itself, which the reads below change.
    const std::vector<Vector3> before = line.positions;
    std::string error;
    EXPECT_TRUE(TrackText::Read("[AnimationNumber:0]", record, line, error));
    EXPECT_EQ(line.positions, before);
    EXPECT_EQ(record.TrackSpeed, 1.5f);
    // An absent item and an empty one differ: without [TrackPoints:] the points stay, with nothing
    // after the colon they are cleared.
    EXPECT_TRUE(TrackText::Read("[AnimationNumber:0] [TrackPoints:]", record, line, error));
    EXPECT_TRUE(line.positions.empty());
    // In order: a zero speed, a negative one, one that is no number, a point with two coordinates,
    // one with four, an empty point after a trailing bar, and a coordinate that is no number.
    for (const char* bad : {"[TrackSpeed:0]", "[TrackSpeed:-2]", "[TrackSpeed:fast]", "[TrackPoints:1;2]",
                            "[TrackPoints:1;2;3;4]", "[TrackPoints:1;0;2|]", "[TrackPoints:1;0;x]"}) {
        // The empty list read above left no points, so they are put back before the check that a
        // refused text changes nothing.
        line.positions = before;
        EXPECT_FALSE(TrackText::Read(bad, record, line, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(line.positions, before) << bad;
        EXPECT_EQ(record.TrackSpeed, 1.5f) << bad;
    }
    // The motion reader passes the track's items over.
    TargetAnimation& motion = *track->GetComponent<TargetAnimation>();
    EXPECT_TRUE(motion.ReadProgram("[AnimationNumber:0] [TrackSpeed:2] [TrackPoints:1;0;2]", error)) << error;
}

}  // namespace
}  // namespace qf
