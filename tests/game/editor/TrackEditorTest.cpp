// The track editor in the game scene: drawing by mouse with the 0.25 spacing, the right button
// removing points (never below none), Escape, the preview walking a track both ways and stopping on
// O, and tracks saved with their stage and followed in a match.
#include "EditorWorld.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TrueTrack.h"
#include <algorithm>
#include <filesystem>

namespace qf::test {
namespace {

// Fixture whose helpers form one path: a test names a point in the target parent's space, ScreenOf
// turns it into pixels, the driver replays it as input, and one Step lets the editor react.
// Results are read back from the current track's LineRenderer, so the tests see what was really
// laid down.
class TrackEditor : public EditorWorld {
protected:
    Transform* Parent() { return DataManager::_inst->TargetParent->transform(); }
    // The screen point of a ground point of the target parent's space.
    Vector2 ScreenOf(const Vector3& local) {
        // Local to world first, then world to screen. Skipping the first step would only work
        // while the target parent sits at the origin, unrotated and unscaled.
        const Vector3 s = gm().MainCamera->WorldToScreenPoint(Parent()->TransformPoint(local));
        return Vector2(s.x, s.y);
    }
    // Button 0 draws and button 1 removes a point. The frame stepped after the command gives the
    // editor a chance to handle this event before the next one arrives.
    void Pointer(const char* action, const Vector3& ground, int button = 0) {
        const Vector2 s = ScreenOf(ground);
        driver.Handle({{"cmd", "pointer"}, {"action", action}, {"x", s.x}, {"y", s.y}, {"button", button}});
        Step();
    }
    void Key(const char* key) {
        driver.Handle({{"cmd", "key"}, {"key", key}});
        Step();
    }
    // A track through `points`, drawn with the left button and ended with Escape.
    void Draw(const std::vector<Vector3>& points) {
        // `points` must not be empty, since front() and back() are read unchecked. The release
        // repeats the last place, which is under 0.25 from the last point and so adds none: three
        // places give three points.
        Pointer("down", points.front());
        for (size_t i = 1; i < points.size(); ++i) Pointer("move", points[i]);
        Pointer("up", points.back());
        Key("Escape");
    }
    GameObject* Track() { return tracks().CurrentTrack(); }
    // Returns a copy, so a result stays usable after the track it came from is gone. An empty
    // result means either no track or a track with no points.
    std::vector<Vector3> Points() {
        GameObject* t = Track();
        return t ? t->GetComponentInChildren<LineRenderer>()->positions : std::vector<Vector3>{};
    }
    int TrackCount() {
        int n = 0;
        // Children already marked for destruction can still hang on the parent, so they are left
        // out of the count.
        for (Transform* child : Parent()->children())
            if (!child->gameObject()->isDestroying() && child->gameObject()->GetComponentInChildren<TrueTrack>()) ++n;
        return n;
    }
    // The points the preview reaches over `seconds`, in order.
    std::vector<int> Walked(float seconds) {
        std::vector<int> reached;
        // Starting from the present number means only changes are reported, never the point the
        // preview stands on at the start.
        int last = tracks().number;
        // The number is sampled once a frame: 3.4 seconds make 102 frames of 1/30.
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            Step(1, 1.0f / 30.0f);
            if (tracks().number != last) reached.push_back(last = tracks().number);
        }
        return reached;
    }
    // x and z get a tolerance because the place went to the screen and back, while y must be
    // exactly 0, on the ground.
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 0.02f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_EQ(a.y, 0.0f);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(TrackEditor, APressOnTheRangeStartsATrackAndDraggingAddsAPointEveryQuarterUnit) {
    EXPECT_EQ(Track(), nullptr);
    Pointer("down", {0, 0, 30});
    ASSERT_NE(Track(), nullptr);
    EXPECT_EQ(Track()->name(), "Track_1");
    EXPECT_EQ(Track()->transform()->parent(), Parent());
    ASSERT_EQ(Points().size(), 1u);
    ExpectNear(Points()[0], {0, 0, 30});
    // Less than 0.25 from the last point: nothing, however long the pointer stays.
    Pointer("move", {0.1f, 0, 30});
    Pointer("move", {0.2f, 0, 30});
    // This lies sqrt(0.15² + 0.1²), about 0.18, from the first point. Distance is measured from
    // the last point laid, not from the last pointer place, so small moves do not add up.
    Pointer("move", {0.15f, 0, 30.1f});
    EXPECT_EQ(Points().size(), 1u);
    Pointer("move", {0.3f, 0, 30});
    ASSERT_EQ(Points().size(), 2u);
    ExpectNear(Points()[1], {0.3f, 0, 30});
    // A long slow drag: a point about every 0.25.
    for (float x = 0.35f; x <= 5.3f; x += 0.05f) Pointer("move", {x, 0, 30});
    // The drag covers 5 units, from 0.3 to 5.3. At exactly 0.25 a point that is 20 more; if
    // rounding makes a point wait one more 0.05 step, the gap is 0.3 and 5 / 0.3 still gives 16.
    // The 2 are the points laid before.
    const size_t n = Points().size();
    EXPECT_GE(n, 2u + 16u);
    EXPECT_LE(n, 2u + 20u);
    for (size_t i = 1; i < n; ++i) EXPECT_GE(glm::length(Points()[i] - Points()[i - 1]), 0.25f - 0.01f) << i;
    Pointer("up", {5.3f, 0, 30});
    EXPECT_EQ(Points().size(), n);
}

TEST_F(TrackEditor, PressesOnThePanelDrawNothing) {
    ASSERT_TRUE(Click(Panel("Img_BG/BtnSheet")));
    ASSERT_TRUE(Click(Panel("SheetPage/Img_BG/BtnSheetClose")));
    ASSERT_TRUE(Click(Panel("Img_BG/Input_Star1")));
    Step();
    EXPECT_EQ(Track(), nullptr);
    // Track() only tells of the current track; the count also rules out one left under the target
    // parent.
    EXPECT_EQ(TrackCount(), 0);
}

TEST_F(TrackEditor, TheRightButtonRemovesTheLastPointAndNeverGoesBelowNone) {
    Pointer("down", {0, 0, 30});
    Pointer("move", {1, 0, 30});
    Pointer("move", {2, 0, 30});
    Pointer("up", {2, 0, 30});
    ASSERT_EQ(Points().size(), 3u);
    // Three points take three clicks to remove; the two extra clicks show that the count stays at
    // 0.
    for (size_t expected : {2u, 1u, 0u, 0u, 0u}) {
        Pointer("down", {2, 0, 30}, 1);
        Pointer("up", {2, 0, 30}, 1);
        EXPECT_EQ(Points().size(), expected);
    }
    // Drawing goes on from where the pointer is.
    Pointer("down", {3, 0, 40});
    Pointer("up", {3, 0, 40});
    ASSERT_EQ(Points().size(), 1u);
    ExpectNear(Points()[0], {3, 0, 40});
}

TEST_F(TrackEditor, EscapeEndsTheDrawingAndTheNextPressGoesOnWithTheSameTrack) {
    Draw({{0, 0, 30}, {1, 0, 30}});
    // Escape lets go of the renderer and the record and points MB_Track back at the target parent.
    // CurrentTrack still finds the track, which is how the next press can extend it.
    EXPECT_FALSE(tracks().MB_LineRenderer);
    EXPECT_FALSE(tracks().MB_TrueTrack);
    EXPECT_EQ(tracks().MB_Track.get(), DataManager::_inst->TargetParent.get());
    Pointer("down", {1, 0, 35});
    Pointer("up", {1, 0, 35});
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_EQ(Points().size(), 3u);
    // The right button on a track no longer being drawn changes nothing.
    Key("Escape");
    Pointer("down", {1, 0, 35}, 1);
    Pointer("up", {1, 0, 35}, 1);
    EXPECT_EQ(Points().size(), 3u);
}

TEST_F(TrackEditor, ThePreviewWalksACircuitAndBackAndForthAndStopsOnO) {
    Draw({{0, 0, 30}, {2, 0, 30}, {4, 0, 30}});
    ASSERT_EQ(Points().size(), 3u);
    TrueTrack* record = Track()->GetComponentInChildren<TrueTrack>();
    EXPECT_FALSE(record->TrackGoBack);
    record->TrackSpeed = 4;  // half a second a leg
    Key("P");
    GameObject* walker = tracks().Preview();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->transform()->parent(), Track()->transform());
    EXPECT_EQ(walker->name(), "TrackPreview");
    // The legs 0-1 and 1-2 take 0.5 s, and the way back from 2 to 0 is 4 units and takes 1 s.
    // Points are reached at 0.5, 1, 2, 2.5 and 3 s; the next would come at 4 s, after the 3.4 s
    // watched.
    EXPECT_EQ(Walked(3.4f), (std::vector<int>{1, 2, 0, 1, 2}));

    ASSERT_TRUE(Click(Panel("Img_BG/BtnTrackGoBack")));
    EXPECT_TRUE(record->TrackGoBack);
    EXPECT_EQ(tracks().Txt_TrackGoBack->text, "Back and forth");
    Key("P");
    // The first walk ended on point 2, so 0 shows that P starts again from the beginning.
    EXPECT_EQ(tracks().number, 0);
    // Going back over the same legs, a point is reached each 0.5 s, the sixth at 3 s. The seventh
    // would fall at 3.5 s, just outside the time watched.
    EXPECT_EQ(Walked(3.4f), (std::vector<int>{1, 2, 1, 0, 1, 2}));

    Key("O");
    const Vector3 stopped = walker->transform()->localPosition();
    Seconds(2);
    EXPECT_EQ(walker->transform()->localPosition(), stopped);
}

TEST_F(TrackEditor, TheTrackRowSetsTheSpeedAndTellsWhatTheTrackHolds) {
    EXPECT_NE(tracks().Txt_TrackInfo->text.find("No track yet"), std::string::npos);
    Draw({{0, 0, 30}, {1, 0, 30}});
    EXPECT_NE(tracks().Txt_TrackInfo->text.find("2 points"), std::string::npos) << tracks().Txt_TrackInfo->text;
    ASSERT_TRUE(Click(Panel("Img_BG/Input_TrackSpeed")));
    // Removes the one-digit speed in the field, 2 for a new track, so that the typed text becomes
    // 3.5 and not an addition to it.
    driver.Handle({{"cmd", "key"}, {"key", "Backspace"}});
    Step();
    driver.Handle({{"cmd", "type"}, {"text", "3.5"}});
    Step();
    driver.Handle({{"cmd", "key"}, {"key", "Return"}});
    Step();
    EXPECT_EQ(Track()->GetComponentInChildren<TrueTrack>()->TrackSpeed, 3.5f);
    ASSERT_TRUE(Click(Panel("Img_BG/Input_TrackSpeed")));
    driver.Handle({{"cmd", "type"}, {"text", "x"}});
    Step();
    driver.Handle({{"cmd", "key"}, {"key", "Return"}});
    Step();
    // Rejected text is reported in the title, leaves the stored speed alone, and the field goes
    // back to showing 3.5.
    EXPECT_NE(Title().find("is not a speed above 0"), std::string::npos) << Title();
    EXPECT_EQ(Track()->GetComponentInChildren<TrueTrack>()->TrackSpeed, 3.5f);
    EXPECT_EQ(tracks().Input_TrackSpeed->text(), "3.5");
}

TEST_F(TrackEditor, ATrackIsSavedWithItsStageAndAWalkerFollowsItInTheMatch) {
    // A stage with a rabbit that walks the track of link number 4.
    std::filesystem::create_directories(StageFolder());
    WriteFile(StageFile(9),
              "StageID_9,StageType_1,StageMap_1,ArrowNumber_5,Star1_10,Star2_20,Star3_30,WindForce_0,WindDirection_90,"
              "TimeLimit_0,TargetContect_Target_23_0_0_30_1_1_1_10_4_[AnimationNumber:1] [AnimationListMove0:5] "
              "[AnimationListRotate0:0]\n");
    LoadStage(9);
    Step();
    Draw({{-2, 0, 30}, {0, 0, 32}, {2, 0, 30}});
    ASSERT_NE(Track(), nullptr);
    // Sharing this number is what ties walker and track together when the stage is played.
    EXPECT_EQ(Track()->GetComponent<TargetPrefab>()->AnimationNumber, 4);  // the walker's link number
    ASSERT_TRUE(Click(Panel("Img_BG/BtnTrackGoBack")));
    const std::vector<Vector3> drawn = Points();
    Press("BtnSave");
    EXPECT_EQ(Title(), "stage 9 saved");
    const std::string line = FirstLineOf(ReadFile(StageFile(9)));
    EXPECT_NE(line.find(",Track_1_0_0_0_1_1_1_0_4_[AnimationNumber:0]"), std::string::npos) << line;
    EXPECT_NE(line.find("[TrackSpeed:2] [TrackGoBack:True] [TrackPoints:"), std::string::npos) << line;

    // Another stage in between clears the track from the scene, so what comes back with stage 9
    // must have been read from its file.
    LoadStage(2);
    Step();
    EXPECT_EQ(TrackCount(), 0);
    LoadStage(9);
    Step();
    ASSERT_EQ(TrackCount(), 1);
    // Compared exactly: the text in the file must keep the full precision of the coordinates.
    EXPECT_EQ(Points(), drawn);
    EXPECT_TRUE(Track()->GetComponentInChildren<TrueTrack>()->TrackGoBack);
    EXPECT_EQ(Track()->GetComponentInChildren<TrueTrack>()->TrackSpeed, 2.0f);

    ASSERT_TRUE(Click(Panel("Img_BG/BtnClose")));
    ASSERT_TRUE(driver.Handle({{"cmd", "stage"}, {"id", 9}}).value("ok", false));
    Seconds(0.2f);
    // The path shows the rabbit hung under its track, so its local position can be compared
    // directly with the track's points.
    GameObject* rabbit = Find("World/TargetParent/Track_1/Target_23");
    ASSERT_NE(rabbit, nullptr);
    // It walks the drawn line: every place it passes lies on it, and it gets round.
    auto offLine = [&](const Vector3& p) {
        float best = 1e9f;
        // Only the drawn legs count, not a closing one from the last point to the first. A rabbit
        // walking a circuit would be about 1.41 off at (0, 0, 30), so this also checks the way
        // back.
        for (size_t i = 1; i < drawn.size(); ++i) {
            const Vector3 a = drawn[i - 1], ab = drawn[i] - a;
            // Nearest place on the leg, clamped to its ends. For p (-1, 0, 31.5) on the first leg,
            // t is 5 / 8 = 0.625 and the nearest place (-0.75, 0, 31.25), about 0.35 away. A leg
            // of length zero would divide by zero; the 0.25 spacing prevents one.
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            best = std::min(best, glm::length(p - (a + ab * t)));
        }
        return best;
    };
    float furthest = 0;
    for (int i = 0; i < 60; ++i) {
        Seconds(0.1f);
        const Vector3 p = rabbit->transform()->localPosition();
        EXPECT_LT(offLine(p), 0.01f) << i;
        furthest = std::max(furthest, p.x - drawn[0].x);
    }
    // The track spans 4 in x, so more than 3.5 means the rabbit came close to the far end instead
    // of standing still on the line.
    EXPECT_GT(furthest, 3.5f);
}

}  // namespace
}  // namespace qf::test
