// Placement records and motion programs beyond the stage limits (docs/targets.md) are left out
// with an error line naming the record, the rest of the stage is placed: positions of 3e38 or
// NaN, scales of 1e30, depths past the int range, huge scores, too many targets or steps.
#include "game/stage/StageLimits.h"
#include "game/targets/TargetAnimationText.h"
#include "game/targets/TargetPlacement.h"
#include "support/TargetStage.h"

namespace qf::test {
namespace {

// Zero steps, so a record ending in this program needs no step keys.
const std::string kStill = "[AnimationNumber:0]";

// Places records from one template, Target_7, which lives in its own scene. The template is
// therefore never among the children of parent that Place counts.
class StageDataLimits : public TargetStageTest {
protected:
    void SetUp() override {
        TargetStageTest::SetUp();
        GameObject* t = templates.CreateGameObject("Target_7");
        t->AddComponent<TargetPrefab>();
        t->AddComponent<TargetAnimation>();
        list.emplace_back(t);
    }
    // Returns how many live targets hang under parent after the call, not how many records were
    // read. Children marked for destruction are skipped, so repeated calls on the same parent
    // count just the current targets.
    size_t Place(const std::string& str) {
        TargetPlacement::DataToTargets(str, parent->transform(), list, &services.range);
        size_t placed = 0;
        for (Transform* c : parent->transform()->children()) placed += !c->gameObject()->isDestroying();
        return placed;
    }

    Scene templates{"templates", false};
    std::vector<Ref<GameObject>> list;
};

TEST_F(StageDataLimits, ARecordBeyondTheLimitsIsLeftOutWithItsReason) {
    // Split at the underscores, the name takes fields 1 and 2, the position 3 to 5, the scale 6 to
    // 8 and the score 9; the program comes last. That is the numbering the messages use, so "field
    // 5" is the z position, 30 here.
    const std::string good = "Target_7_0_0_30_1_1_1_10_0_" + kStill;
    const std::pair<std::string, std::string> cases[] = {
        {"Target_7_3e38_3e38_3e38_1_1_1_10_0_" + kStill, "position field 3 \"3e38\" is not within 1000 of 0"},
        {"Target_7_0_0_NaN_1_1_1_10_0_" + kStill, "position field 5 \"NaN\" is not within 1000 of 0"},
        {"Target_7_0_0_1e20_1_1_1_10_0_" + kStill, "position field 5 \"1e20\" is not within 1000 of 0"},
        {"Target_7_0_0_30_1e30_1e30_1e30_10_0_" + kStill, "scale field 6 \"1e30\" is not within 100 of 0"},
        {"Target_7_0_0_30_1_NaN_1_10_0_" + kStill, "scale field 7 \"NaN\" is not within 100 of 0"},
        {"Target_7_0_0_30_1_1_-Infinity_10_0_" + kStill, "scale field 8 \"-Infinity\" is not within 100 of 0"},
        {"Target_7_0_0_30_1_1_1_2147483647_0_" + kStill, "score 2147483647 is not within 100000 of 0"},
        {"Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:257]", "AnimationNumber: 257 steps are more than the 256"},
        {"Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0] [MoveTime:1e30]", "MoveTime: 1e30 is outside -10000 to 10000"},
        {"Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0] [JumpNumber:2147483647]",
         "JumpNumber: 2147483647 is outside 0 to 1000"},
        {"Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0] [BabyOutsideScale:1e30]",
         "BabyOutsideScale: 1e30 is outside -100 to 100"},
    };
    for (const auto& [record, reason] : cases) {
        SCOPED_TRACE(record);
        LogCapture log;
        // The range starts above the good record's depth of 30 and must still be 60 afterwards. A
        // depth such as 1e20 from the refused record would show up here if it were taken over.
        services.range = 60;
        // The bad record goes first, so a count of 1 shows that reading carries on after it. It
        // also makes the bad one record 1 in the message.
        EXPECT_EQ(Place(record + "," + good), 1u);
        EXPECT_TRUE(log.Contains("placement record 1 \"" + record + "\": ", LogLevel::Error));
        EXPECT_TRUE(log.Contains(reason, LogLevel::Error));
        EXPECT_EQ(services.range, 60);
        Frames(1);
    }
}

TEST_F(StageDataLimits, AtTheLimitsTheTargetIsPlaced) {
    // Sits exactly on the bounds: position 1000 either way, scale 100 either way, score 100000 and
    // 256 steps. The loop writes keys 0 to 255, a move and a rotate key for each step, because a
    // missing step key would make the program unreadable.
    EXPECT_EQ(Place("Target_7_-1000_1000_1000_-100_100_0_100000_2147483647_[AnimationNumber:256] " +
                    [] {
                        std::string steps;
                        for (int i = 0; i < 256; ++i)
                            steps += "[AnimationListMove" + std::to_string(i) + ":0] [AnimationListRotate" +
                                     std::to_string(i) + ":0] ";
                        return steps + "[MoveTime:10000] [JumpNumber:1000] [BabyLayerNumber:100] [BabyOutsideScore:-100000]";
                    }()),
              1u);
    // The placed record's z of 1000 has become the range.
    EXPECT_EQ(services.range, 1000);
    Transform* t = parent->transform()->children().front();
    EXPECT_EQ(t->localPosition(), Vector3(-1000, 1000, 1000));
    EXPECT_EQ(t->GetComponent<TargetAnimation>()->AnimationList_Move.size(), 256u);
}

TEST_F(StageDataLimits, AProgramsScaleAndRotationKeepToTheLimitsToo) {
    const std::pair<const char*, const char*> cases[] = {
        {"[Physics_Sca:1e30,1,1]", "Physics_Sca: \"1e30,1,1\" is not within 100 of 0"},
        {"[Physics_Rot:(0,NaN,0)]", "Physics_Rot: \"(0,NaN,0)\" is not within 10000 of 0"},
        {"[AnimationNumber:1] [AnimationListMove0:1] [AnimationListRotate0:0] [RockNumber:-1]",
         "RockNumber: -1 is outside 0 to 1000"},
        {"[BabyLayerNumber:101]", "BabyLayerNumber: 101 is outside 0 to 100"},
    };
    for (const auto& [text, reason] : cases) {
        // Read is called directly on a component without a game object. The refusal therefore
        // arrives in error, where it can be compared whole, instead of in a log line with the
        // record's name around it.
        TargetAnimation program;
        program.MoveTime = 2;
        TargetAnimationText::Effects effects;
        std::string error;
        EXPECT_FALSE(TargetAnimationText::Read(text, program, effects, error)) << text;
        EXPECT_EQ(error, reason);
        // MoveTime was set to 2 before the call, and a refused text must leave it alone.
        EXPECT_EQ(program.MoveTime, 2);
    }
}

TEST_F(StageDataLimits, OnlyTheFirstTargetsOfAnOverfullStageArePlaced) {
    std::string str;
    // The separator goes before all records but the first, since an empty record at either end
    // would change the count. With kMaxTargets at 200 this makes 250 records; both numbers are
    // spelled out in the message below, so a new limit needs a new text there.
    for (size_t i = 0; i < StageLimits::kMaxTargets + 50; ++i) str += (i ? "," : "") + ("Target_7_0_0_30_1_1_1_10_0_" + kStill);
    LogCapture log;
    EXPECT_EQ(Place(str), StageLimits::kMaxTargets);
    EXPECT_TRUE(log.Contains("the placement string holds 250 records; only the first 200 targets are placed",
                             LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
