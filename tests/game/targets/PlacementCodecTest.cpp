/*
 * Tests the conversion between a placement string and the target objects below a parent, in both
 * directions. Decoding marks the targets already placed for removal, copies a template for each
 * record, applies position, scale, score and motion values, and may raise the shooting range.
 * Encoding walks the parent's children and writes the records back, stopping targets that move.
 * Old targets disappear only at the end of a frame, so many tests run a frame between two
 * placements. The last test reaches the same operations through the data owner.
 */
#include "game/data/DataManager.h"
#include "game/data/TargetTemplates.h"
#include "game/stage/FloatText.h"
#include "game/targets/TargetPlacement.h"
#include "support/TargetStage.h"

namespace qf::test {
namespace {

// A complete program in the order in which the encoder writes its items, so a record made with it
// can be compared with the encoded text as a whole.
const std::string kStill =
    "[AnimationNumber:0] [IsLoop:False] [LoopIgnore:False] [LoopFromFirst:False] [IsOverTurn:False] "
    "[MoveDistance:0] [MoveTime:0] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] [RotateTime:0] "
    "[OverTurnTime:0] [StandWaitTime:0] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] [RockNumber:0] "
    "[JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:0] [BabyOutsideScore:0] "
    "[BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";

class PlacementCodec : public TargetStageTest {
protected:
    void SetUp() override {
        TargetStageTest::SetUp();
        // The templates get a score of 3 and a MoveTime of 4.5, values that the records do not
        // use. A target showing one of them has kept it from its template. The half turn of
        // Target_21 serves the same purpose for orientation.
        for (const char* name : {"Target_7", "Target_12", "Target_21"}) {
            GameObject* t = templates.CreateGameObject(name);
            if (std::string(name) == "Target_21") t->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
            t->AddComponent<TargetPrefab>()->Score = 3;
            auto* motion = t->AddComponent<TargetAnimation>();
            motion->MoveTime = 4.5f;
            templates.CreateGameObject("Mass", t->transform());
            list.emplace_back(t);
        }
    }
    // The address of the range is passed, so decoding can change it as well as place targets.
    void Place(const std::string& str) { TargetPlacement::DataToTargets(str, parent->transform(), list, &services.range); }
    std::string Encode() { return TargetPlacement::TargetsToData(parent->transform()); }
    // Old and new targets are children of the same parent until the frame ends, so those already
    // being destroyed are skipped. Inactive children are still included.
    std::vector<GameObject*> Placed() {
        std::vector<GameObject*> out;
        for (Transform* c : parent->transform()->children())
            if (!c->gameObject()->isDestroying()) out.push_back(c->gameObject());
        return out;
    }

    Scene templates{"templates", false};
    // Declared after the scene and therefore destroyed before it, so the references are released
    // while the template objects still exist.
    std::vector<Ref<GameObject>> list;
};

TEST_F(PlacementCodec, TheWorkedExampleReadsAndWritesBack) {
    // After the two-part name come position 0, 0, 30, scale 1, 1, 1, score 10, animation number 0
    // and the motion program, which makes eleven fields.
    const std::string record = "Target_7_0_0_30_1_1_1_10_0_" + kStill;
    Place(record);
    auto placed = Placed();
    ASSERT_EQ(placed.size(), 1u);
    GameObject* t = placed[0];
    EXPECT_EQ(t->name(), "Target_7");
    EXPECT_EQ(t->transform()->localPosition(), Vector3(0, 0, 30));
    EXPECT_EQ(t->transform()->localScale(), Vector3(1));
    EXPECT_EQ(t->GetComponent<TargetPrefab>()->Score, 10);
    EXPECT_EQ(t->GetComponent<TargetPrefab>()->AnimationNumber, 0);
    // The template has 4.5 here. The 0 comes from the record, so a zero that is written out does
    // override the template.
    EXPECT_FLOAT_EQ(t->GetComponent<TargetAnimation>()->MoveTime, 0);
    EXPECT_EQ(Encode(), record);
}

TEST_F(PlacementCodec, CopySuffixesBelowFiftyAreRemoved) {
    // A suffix is a space and a number from 0 to 49 in brackets. Several are removed in turn, so
    // "Target_12 (3) (4)" ends as Target_12, while 50, -1 or a bracket without the space leave the
    // name as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"Target_12 (3)", "Target_12"},   {"Target_12 (0)", "Target_12"},       {"Target_12 (49)", "Target_12"},
        {"Target_12 (50)", "Target_12 (50)"}, {"Target_12 (3) (4)", "Target_12"}, {"Target_12(3)", "Target_12(3)"},
        {"Target_12 (-1)", "Target_12 (-1)"}, {"Target_7", "Target_7"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(TargetTemplates::DeleteNameNumber(name), expected) << name;
}

TEST_F(PlacementCodec, ASuffixedTargetIsWrittenUnderItsTemplateName) {
    Place("Target_12_1_0_20_1_1_1_5_0_[AnimationNumber:0]");
    Placed()[0]->SetName("Target_12 (3)");
    // rfind from position 0 can match only at the very start, so this is a prefix test. The
    // encoder writes further motion items after the one given here.
    EXPECT_EQ(Encode().rfind("Target_12_1_0_20_1_1_1_5_0_[AnimationNumber:0]", 0), 0u);
    Placed()[0]->SetName("Target_12 (50)");
    const std::string kept = Encode();
    // 50 is beyond the suffixes that are removed, so the name is written unchanged. Reading it
    // back then finds no template and places nothing.
    EXPECT_EQ(kept.rfind("Target_12 (50)_", 0), 0u);

    log.Clear();
    Frames(1);  // the old target goes at the end of the frame
    Place(kept);
    EXPECT_TRUE(log.Contains("未找到对应目标：Target_12 (50)", LogLevel::Error));
    EXPECT_TRUE(Placed().empty());
}

TEST_F(PlacementCodec, TwoRecordsOfOneTemplateGiveTwoTargetsOfThatName) {
    Place("Target_7_-2_0_30_1_1_1_10_0_[AnimationNumber:0],Target_7_2_0_30_1_1_1_10_0_[AnimationNumber:0]");
    auto placed = Placed();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->name(), "Target_7");
    EXPECT_EQ(placed[1]->name(), "Target_7");
    EXPECT_EQ(placed[0]->transform()->localPosition().x, -2);
    EXPECT_EQ(placed[1]->transform()->localPosition().x, 2);
    EXPECT_NE(placed[0], placed[1]);
}

TEST_F(PlacementCodec, TheRangeIsRaisedToTheDeepestTargetAndNeverLowered) {
    services.range = 60;
    Place("Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0],Target_12_0_0_84.7_1_1_1_10_0_[AnimationNumber:0]");
    // The deeper target stands at z 84.7, and the fraction is dropped, so 60 becomes 84. A later
    // layout at z 20 does not bring it down again.
    EXPECT_EQ(services.range, 84);
    Frames(1);
    Place("Target_7_0_0_20_1_1_1_10_0_[AnimationNumber:0]");
    EXPECT_EQ(services.range, 84);
}

TEST_F(PlacementCodec, ALayoutWritesAndReadsBackTheSame) {
    const std::string program =
        "[AnimationNumber:2] [AnimationListMove0:1] [AnimationListRotate0:3] [AnimationListMove1:6] "
        "[AnimationListRotate1:0] [IsLoop:True] [MoveDistance:3] [MoveTime:2] [RotateSpeed:45] [StandWaitTime:1]";
    Place("Target_7_-1.25_0.5_30_1_1_1_10_0_" + program + ",Target_12_3_1E-05_41.5_0.75_0.75_0.75_-4_7_" + program +
          ",Target_21_0_0_55_2_2_2_0_3_[AnimationNumber:0]");
    const std::string first = Encode();
    Frames(1);
    Place(first);
    const std::string second = Encode();
    // No frame has passed since the second placement, so the replaced targets are still children
    // of the parent. The texts can match only if the encoder leaves those out.
    EXPECT_EQ(second, first);
    auto placed = Placed();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1]->transform()->localPosition(), Vector3(3, 1e-5f, 41.5f));
    EXPECT_EQ(placed[1]->transform()->localScale(), Vector3(0.75f));
    EXPECT_EQ(placed[1]->GetComponent<TargetPrefab>()->Score, -4);
    EXPECT_EQ(placed[1]->GetComponent<TargetPrefab>()->AnimationNumber, 7);
    EXPECT_NE(first.find("_3_1E-05_41.5_0.75_0.75_0.75_-4_7_[AnimationNumber:2]"), std::string::npos);
    // The record of Target_21 names no MoveTime, and an item that is not named leaves the
    // template's value alone.
    EXPECT_FLOAT_EQ(placed[2]->GetComponent<TargetAnimation>()->MoveTime, 4.5f) << "the template's value stands";
    // Orientation is the template's.
    EXPECT_NEAR(placed[2]->transform()->localEulerAngles().y, 180, 1e-3);
}

TEST_F(PlacementCodec, InactiveAndNestedTargetsAreNotWritten) {
    Place("Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0],Target_12_0_0_31_1_1_1_10_0_[AnimationNumber:0],"
          "Target_21_0_0_32_1_1_1_10_0_[AnimationNumber:0]");
    auto placed = Placed();
    placed[1]->SetActive(false);
    // Hung below another target, it is no longer a direct child of the parent. The encoder writes
    // active direct children, so this target is left out just like the inactive one.
    placed[2]->transform()->SetParent(placed[0]->transform());
    const std::string text = Encode();
    EXPECT_EQ(text.rfind("Target_7_", 0), 0u);
    EXPECT_EQ(text.find("Target_12"), std::string::npos);
    EXPECT_EQ(text.find("Target_21"), std::string::npos);
}

TEST_F(PlacementCodec, AMovingTargetIsWrittenWhereItStandsAndThenStopped) {
    Place("Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:1] [AnimationListMove0:1] [AnimationListRotate0:0] "
          "[MoveDistance:4] [MoveTime:1]");
    // The first frame lets the motion begin. Half of a one-second move over 4 units should then
    // put the target near x = 2, and the check below allows for some easing or frame error.
    Frames(1);
    RunFor(0.5f);
    GameObject* t = Placed()[0];
    // Read before encoding, because the encoder writes the current position and then stops the
    // motion, which puts the target back at its start. Encoding is therefore not a read-only
    // operation.
    const float x = t->transform()->localPosition().x;
    ASSERT_GT(x, 1.5f);
    const std::string text = Encode();
    EXPECT_EQ(text.rfind("Target_7_" + FloatText::Format(x) + "_0_30_", 0), 0u) << text;
    EXPECT_EQ(t->transform()->localPosition(), Vector3(0, 0, 30)) << "back in its starting pose";
    EXPECT_FALSE(t->GetComponent<TargetAnimation>()->IsPlaying);
}

TEST_F(PlacementCodec, DecodingReplacesThePlacedTargetsAtTheEndOfTheFrame) {
    Place("Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0]");
    GameObject* old = Placed()[0];
    // The reference turns empty when its object is destroyed, which shows the exact frame in which
    // the old target goes.
    Ref<GameObject> oldRef(old);
    GameObject* stays = scene->CreateGameObject("Hidden", parent->transform());
    stays->SetActive(false);
    Place("Target_12_0_0_30_1_1_1_10_0_[AnimationNumber:0]");
    EXPECT_TRUE(oldRef) << "still there in this frame";
    Frames(1);
    EXPECT_FALSE(oldRef);
    auto placed = Placed();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->name(), "Hidden") << "inactive children are not cleared";
    EXPECT_EQ(placed[1]->name(), "Target_12");
}

TEST_F(PlacementCodec, BrokenRecordsAreReportedAndTheRestIsPlaced) {
    const std::pair<std::string, std::string> cases[] = {
        {"Target_99_0_0_30_1_1_1_10_0_[AnimationNumber:0]", "未找到对应目标：Target_99"},
        {"Target_7_0_0_30_1_1_1_10_[AnimationNumber:0]", "has 10 fields, 11 expected"},
        {"Target_7_0_zero_30_1_1_1_10_0_[AnimationNumber:0]", "field 4 \"zero\" is not a number"},
        {"Target_7_0_0_30_1_1_1_ten_0_[AnimationNumber:0]", "score \"ten\" is not an integer"},
        {"Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:1] [AnimationListMove0:1]", "motion program: step key"},
        {"Target_7_0_0_30_1_1_1_10_0_[MoveTime:1]  [MoveSpeed:1]", "motion program: empty item"},
    };
    for (const auto& [broken, message] : cases) {
        // The frame removes the targets of the previous case. The broken record then stands
        // between two good ones, so the test sees that decoding goes on after a fault and that the
        // order is kept.
        log.Clear();
        Frames(1);
        Place("Target_12_0_0_31_1_1_1_10_0_[AnimationNumber:0]," + broken + ",Target_21_0_0_32_1_1_1_10_0_[AnimationNumber:0]");
        EXPECT_TRUE(log.Contains(message, LogLevel::Error)) << broken;
        // An unknown template has its own message, while the other faults are reported with the
        // record's number, counted from 1, and its full text.
        if (message.rfind("未找到", 0) != 0) {
            EXPECT_TRUE(log.Contains("placement record 2 \"" + broken + "\"", LogLevel::Error)) << broken;
        }
        auto placed = Placed();
        // Exactly two, also for the cases that fail in the motion program: a faulty record must
        // not leave a half-configured target on the stage.
        ASSERT_EQ(placed.size(), 2u) << broken;
        EXPECT_EQ(placed[0]->name(), "Target_12");
        EXPECT_EQ(placed[1]->name(), "Target_21");
    }
}

TEST_F(PlacementCodec, AnEmptyStringClearsTheStageAndPlacesNothing) {
    Place("Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0]");
    log.Clear();
    // An empty string means no records, not one broken record, so it clears the stage without an
    // error. Encoding an empty stage gives the same empty string back.
    Place("");
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(Encode(), "");
}

TEST_F(PlacementCodec, FieldsAfterTheEleventhAreIgnored) {
    // Eleven fields are required, but more are tolerated, so the decoder is less strict here than
    // the check on the shipped stages.
    Place("Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0]_extra_more");
    ASSERT_EQ(Placed().size(), 1u);
}

TEST_F(PlacementCodec, TheFirstTemplateOfANameWins) {
    GameObject* second = templates.CreateGameObject("Target_7");
    list.emplace_back(second);
    // The second object of that name sits at the end of the list and is not reached. Names are
    // compared with case, so target_7 finds nothing, gives null and logs an error.
    EXPECT_EQ(TargetTemplates::Find(list, "Target_7"), list[0].get());
    EXPECT_EQ(TargetTemplates::Find(list, "target_7"), nullptr);
    EXPECT_TRUE(log.Contains("未找到对应目标：target_7", LogLevel::Error));
}

TEST_F(PlacementCodec, TheDataOwnerPlacesBelowItsTargetParentFromItsTemplates) {
    GameObject* owner = scene->CreateGameObject("DataManager");
    auto* data = owner->AddComponent<DataManager>();
    data->TargetParent = parent;
    data->TargetPrefabList = list;
    GameObject* chips = templates.CreateGameObject("ChipsFor7");
    // One chips object stands against three templates, so the lookup below has to give null for
    // Target_12 and not some other target's chips.
    data->ChipsPrefabList = {Ref<GameObject>(chips)};

    // The parent and the template list set above are the inputs of this call, so they have to be
    // in place first.
    data->DataToTargets("Target_21_0_0_90_1_1_1_10_0_[AnimationNumber:0]");
    ASSERT_EQ(Placed().size(), 1u);
    EXPECT_EQ(Placed()[0]->name(), "Target_21");
    EXPECT_EQ(data->TargetsToData().rfind("Target_21_0_0_90_1_1_1_10_0_[AnimationNumber:0]", 0), 0u);
    EXPECT_EQ(data->DeleteNameNumber("Target_3 (7)"), "Target_3");
    EXPECT_EQ(data->GetTargetPrefabByName("Target_12"), list[1].get());
    EXPECT_EQ(data->GetChipsByTargetName("Target_7"), chips);
    EXPECT_EQ(data->GetChipsByTargetName("Target_12"), nullptr);
    // The shared services must name the same parent as the data owner, or targets would be placed
    // in one place and looked for in another.
    EXPECT_EQ(TargetServices::Get().TargetParent(*scene), parent->transform());
}

}  // namespace
}  // namespace qf::test
