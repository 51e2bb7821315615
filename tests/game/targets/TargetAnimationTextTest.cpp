/*
 * Covers the text form of a target's motion program, a row of "[Key:value]" items with one blank
 * between them. StrDataToTargetAnimation reads such a text into a TargetAnimation and may also
 * change its transform and the TargetPrefab beside it; TargetAnimationToStrData writes the fields
 * back. The tests set fields first, as a template would, then read a text and check what was
 * replaced, what stayed and what was logged. A text that cannot be read must leave the fields as
 * they were.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// The writer's full output for untouched fields. The order of the keys is part of what is
// compared, so a new written key has to be added here at the place where the writer puts it.
const char* kStillProgram =
    "[AnimationNumber:0] [IsLoop:False] [LoopIgnore:False] [LoopFromFirst:False] [IsOverTurn:False] "
    "[MoveDistance:0] [MoveTime:0] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] [RotateTime:0] "
    "[OverTurnTime:0] [StandWaitTime:0] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] [RockNumber:0] "
    "[JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:0] [BabyOutsideScore:0] "
    "[BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";

// Step keys follow the count in pairs, move before rotate, numbered from 0. It holds the complete
// set of written keys in the writer's order, which is why it can come back character for
// character.
const char* kSlideAndStand =
    "[AnimationNumber:2] [AnimationListMove0:1] [AnimationListRotate0:0] [AnimationListMove1:6] "
    "[AnimationListRotate1:0] [IsLoop:True] [LoopIgnore:False] [LoopFromFirst:False] [IsOverTurn:False] "
    "[MoveDistance:3] [MoveTime:2] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] [RotateTime:0] "
    "[OverTurnTime:0] [StandWaitTime:1] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] [RockNumber:0] "
    "[JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:1] [BabyOutsideScore:0] "
    "[BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";

// Builds bare targets in a scene of its own and captures the log for the length of one test.
class TargetAnimationText : public ::testing::Test {
protected:
    // Each call points prefab at the newest target's TargetPrefab, so a test with two targets must
    // finish with the first one's prefab before making the second.
    TargetAnimation* MakeTarget(const char* name = "Target_7") {
        GameObject* go = scene.CreateGameObject(name);
        prefab = go->AddComponent<TargetPrefab>();
        return go->AddComponent<TargetAnimation>();
    }
    Scene scene{"motion text"};
    TargetPrefab* prefab = nullptr;
    LogCapture log;
};

TEST_F(TargetAnimationText, AStillTargetIsWrittenWithEveryKeyInOrder) {
    TargetAnimation* a = MakeTarget();
    EXPECT_EQ(a->TargetAnimationToStrData(), kStillProgram);
    // The writer also puts an empty line and the text to the log, as errors.
    ASSERT_GE(log.lines().size(), 2u);
    // The size check above has to come first: with fewer than two lines the unsigned subtraction
    // would wrap round to a huge index.
    EXPECT_EQ(log.lines()[log.lines().size() - 2].text, "");
    EXPECT_EQ(log.lines().back().text, kStillProgram);
    EXPECT_EQ(log.lines().back().level, LogLevel::Error);
}

TEST_F(TargetAnimationText, TheSlideAndStandExampleReadsAndWritesBack) {
    TargetAnimation* a = MakeTarget();
    ASSERT_TRUE(a->StrDataToTargetAnimation(kSlideAndStand));
    EXPECT_EQ(a->AnimationNumber, 2);
    EXPECT_EQ(a->AnimationList_Move, (std::vector<Animation_Move>{Animation_Move::水平移动, Animation_Move::待机}));
    EXPECT_EQ(a->AnimationList_Rotate, (std::vector<Animation_Rotate>{Animation_Rotate::不旋转, Animation_Rotate::不旋转}));
    EXPECT_TRUE(a->IsLoop);
    EXPECT_FLOAT_EQ(a->MoveDistance, 3);
    EXPECT_FLOAT_EQ(a->MoveTime, 2);
    EXPECT_FLOAT_EQ(a->StandWaitTime, 1);
    EXPECT_FLOAT_EQ(a->BabyOutsideScale, 1);
    EXPECT_EQ(a->TargetAnimationToStrData(), kSlideAndStand);
}

TEST_F(TargetAnimationText, NoStepsGiveEmptyStepLists) {
    TargetAnimation* a = MakeTarget();
    // The lists are filled beforehand so that finding them empty proves the read cleared them.
    a->AnimationList_Move = {Animation_Move::水平移动};
    a->AnimationList_Rotate = {Animation_Rotate::滚动};
    ASSERT_TRUE(a->StrDataToTargetAnimation("[AnimationNumber:0] [IsLoop:True]"));
    EXPECT_TRUE(a->AnimationList_Move.empty());
    EXPECT_TRUE(a->AnimationList_Rotate.empty());

    // Without the key the template's count (here 0) stands.
    TargetAnimation* b = MakeTarget();
    // One step in each list contradicts the count of 0. The count wins, so the lists are rebuilt
    // from it even when the text does not mention steps.
    b->AnimationList_Move = {Animation_Move::跳跃};
    b->AnimationList_Rotate = {Animation_Rotate::滚动};
    ASSERT_TRUE(b->StrDataToTargetAnimation("[MoveTime:4]"));
    EXPECT_EQ(b->AnimationNumber, 0);
    EXPECT_TRUE(b->AnimationList_Move.empty());
}

// Fields set before the read stand for the template's values. A key in the text replaces its own
// field and nothing else, so a program can name just what differs from the template.
TEST_F(TargetAnimationText, OmittedKeysKeepTheTemplateValues) {
    TargetAnimation* a = MakeTarget();
    a->MoveTime = 2.5f;
    a->RockNumber = 4;
    a->IsLoop = true;
    ASSERT_TRUE(a->StrDataToTargetAnimation("[AnimationNumber:0] [MoveDistance:7]"));
    EXPECT_FLOAT_EQ(a->MoveTime, 2.5f);
    EXPECT_EQ(a->RockNumber, 4);
    EXPECT_TRUE(a->IsLoop);
    EXPECT_FLOAT_EQ(a->MoveDistance, 7);
}

TEST_F(TargetAnimationText, OnlyTrueSpelledThisWayIsTrue) {
    TargetAnimation* a = MakeTarget();
    for (const char* spelling : {"true", "TRUE", "1", "yes", "False"}) {
        // Set to true again on each pass; otherwise the false left by the previous spelling would
        // hide a value that was not read. An unknown spelling is no error: the read succeeds and
        // gives false.
        a->IsLoop = true;
        const std::string text = std::string("[IsLoop:") + spelling + "]";
        ASSERT_TRUE(a->StrDataToTargetAnimation(text)) << text;
        EXPECT_FALSE(a->IsLoop) << text;
    }
    ASSERT_TRUE(a->StrDataToTargetAnimation("[IsLoop:True]"));
    EXPECT_TRUE(a->IsLoop);
}

TEST_F(TargetAnimationText, AWrittenProgramReadsBackTheSame) {
    TargetAnimation* a = MakeTarget();
    a->AnimationNumber = 12;
    for (int i = 0; i < 12; ++i) {
        // The moves run 0 to 7 and start over, while the rotations count down from 11 to 0. Twelve
        // steps are enough to reach two-digit keys.
        a->AnimationList_Move.push_back(static_cast<Animation_Move>(i % 8));
        a->AnimationList_Rotate.push_back(static_cast<Animation_Rotate>(11 - i));
    }
    a->IsLoop = true;
    a->LoopIgnore = true;
    a->LoopFromFirst = false;
    a->IsOverTurn = true;
    a->MoveDistance = -3.25f;
    // A third is written as 0.3333333, which reads back as a neighbouring float. The comparison
    // further down is therefore EXPECT_FLOAT_EQ and not exact equality.
    a->MoveTime = 1.0f / 3.0f;
    a->MoveSpeed = 2.2f;
    a->RollSpeed = 90;
    a->RotateSpeed = -45.5f;
    a->RotateAngle = 720;
    a->RotateTime = 0.35f;
    a->OverTurnTime = 0.6f;
    a->StandWaitTime = 1e-5f;
    a->LieWaitTime = 1.5f;
    a->LieTime = 0.4f;
    a->RockAngle = 15;
    a->RockTime = 0.125f;
    a->RockNumber = 3;
    a->JumpDistance = 4;
    a->JumpTime = 2;
    a->JumpHeight = 1.2f;
    a->JumpNumber = 2;
    a->BabyOutsideScale = 1;
    a->BabyOutsideScore = 1;
    a->BabyLayerNumber = 3;
    a->BabyOnceLayerScore = 2;
    a->BabyOnceLayerScale = 0.2f;
    a->ZombieRandomX = 6.5f;
    const std::string text = a->TargetAnimationToStrData();
    // Step 10 has move 10 % 8 = 2 and rotation 11 - 10 = 1.
    EXPECT_NE(text.find("[AnimationListMove10:2] [AnimationListRotate10:1]"), std::string::npos);

    TargetAnimation* b = MakeTarget();
    ASSERT_TRUE(b->StrDataToTargetAnimation(text));
    // Comparing the two texts covers the whole set of written keys at once, including those
    // without a check of their own below.
    EXPECT_EQ(b->TargetAnimationToStrData(), text);
    EXPECT_EQ(b->AnimationList_Move, a->AnimationList_Move);
    EXPECT_EQ(b->AnimationList_Rotate, a->AnimationList_Rotate);
    EXPECT_FLOAT_EQ(b->MoveTime, a->MoveTime);
    EXPECT_FLOAT_EQ(b->StandWaitTime, 1e-5f);
    EXPECT_EQ(b->RockNumber, 3);
    EXPECT_TRUE(b->LoopIgnore);
    EXPECT_NE(text.find("[StandWaitTime:1E-05]"), std::string::npos);
}

TEST_F(TargetAnimationText, TheEleventhStepIsReadFromKeysEndingInTen) {
    TargetAnimation* a = MakeTarget();
    std::string text = "[AnimationNumber:11]";
    // Steps 0 to 9 get zeros and step 10 gets 3 and 8. A reader that looked at one digit of the
    // number would take key 10 for key 1 and find 0.
    for (int i = 0; i < 11; ++i)
        text += " [AnimationListMove" + std::to_string(i) + ":" + (i == 10 ? "3" : "0") + "] [AnimationListRotate" +
                std::to_string(i) + ":" + (i == 10 ? "8" : "0") + "]";
    ASSERT_TRUE(a->StrDataToTargetAnimation(text));
    ASSERT_EQ(a->AnimationList_Move.size(), 11u);
    EXPECT_EQ(a->AnimationList_Move[10], Animation_Move::跳跃);
    EXPECT_EQ(a->AnimationList_Rotate[10], Animation_Rotate::晃动);
}

TEST_F(TargetAnimationText, ItemsNeedNoBracketsAndIgnoreFurtherParts) {
    TargetAnimation* a = MakeTarget();
    // An item is cut at its colons and the second part is the value, so "MoveTime:2:9" gives 2 and
    // the 9 is dropped.
    ASSERT_TRUE(a->StrDataToTargetAnimation("MoveTime:2:9 [RockNumber:5]"));
    EXPECT_FLOAT_EQ(a->MoveTime, 2);
    EXPECT_EQ(a->RockNumber, 5);
    EXPECT_TRUE(a->StrDataToTargetAnimation("[SomethingNew:1]")) << "unknown keys are passed over";
}

TEST_F(TargetAnimationText, MalformedTextsAreRejectedAndChangeNothing) {
    const char* cases[] = {
        "[AnimationNumber:0] [MoveTime]",                             // an item without ':'
        "[MoveTime:1] [MoveTime:2]",                                  // a repeated key
        "[MoveTime:1]  [MoveDistance:2]",                             // two blanks in a row
        " [MoveTime:1]",                                              // a leading blank
        "[MoveTime:1] ",                                              // a trailing blank
        "",                                                           // nothing at all
        "[AnimationNumber:2] [AnimationListMove0:1] [AnimationListRotate0:0] [AnimationListMove1:1]",  // a missing step key
        "[AnimationNumber:1] [AnimationListMove00:1] [AnimationListRotate0:0]",  // leading zeros are another key
        "[MoveTime:fast]",                                            // a number that does not parse
        "[RockNumber:1.5]",                                           // an integer that does not parse
        "[AnimationNumber:two]",
        "[AnimationNumber:1] [AnimationListMove0:9] [AnimationListRotate0:0]",   // no such movement
        "[AnimationNumber:1] [AnimationListMove0:0] [AnimationListRotate0:-1]",  // no such rotation
        "[Physics_Rot:1,2]",                                          // two numbers where three belong
        "[MoveTime:]",
    };
    // Some of these texts begin with a good item, such as "[MoveTime:1]" before its repetition.
    // MoveTime must still be 9 afterwards, so nothing may be stored until the whole text has been
    // accepted.
    for (const char* text : cases) {
        TargetAnimation* a = MakeTarget();
        a->MoveTime = 9;
        a->MoveDistance = 8;
        a->AnimationNumber = 1;
        a->AnimationList_Move = {Animation_Move::跳跃};
        a->AnimationList_Rotate = {Animation_Rotate::滚动};
        a->transform()->SetLocalEulerAngles(Vector3(0, 30, 0));
        // The targets all share the name Target_7, so a message left from the case before would
        // satisfy the check below.
        log.Clear();
        EXPECT_FALSE(a->StrDataToTargetAnimation(text)) << '"' << text << '"';
        EXPECT_TRUE(log.Contains("motion program of Target_7 cannot be read", LogLevel::Error)) << text;
        EXPECT_FLOAT_EQ(a->MoveTime, 9) << text;
        EXPECT_FLOAT_EQ(a->MoveDistance, 8) << text;
        EXPECT_EQ(a->AnimationNumber, 1) << text;
        EXPECT_EQ(a->AnimationList_Move.size(), 1u) << text;
        // The starting pose is recorded by a successful read, not by a failed one.
        EXPECT_FALSE(a->IsSaveInitial) << text;
    }
}

TEST_F(TargetAnimationText, ReadOnlyKeysAreReadButNeverWritten) {
    TargetAnimation* a = MakeTarget();
    // The two vectors are written with and without round brackets on purpose, as both forms are
    // accepted. They go straight to the target's transform, where the checks below look for them.
    ASSERT_TRUE(a->StrDataToTargetAnimation("[IsPhysics:True] [Mass:2.5] [Physics_Rot:(0,90,0)] [Physics_Sca:2,3,4]"));
    EXPECT_TRUE(a->IsPhysics);
    EXPECT_FLOAT_EQ(a->Mass, 2.5f);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 3, 4));
    const std::string text = a->TargetAnimationToStrData();
    // The colon in "Mass:" ties the search to the key itself.
    for (const char* key : {"IsPhysics", "Mass:", "Physics_Rot", "Physics_Sca"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST_F(TargetAnimationText, ParseReadsThreeNumbers) {
    TargetAnimation* a = MakeTarget();
    EXPECT_EQ(a->Parse("(1,-2.5,1E-05)"), Vector3(1, -2.5f, 1e-5f));
    EXPECT_EQ(a->Parse("4,5,6"), Vector3(4, 5, 6));
    // A failed Parse gives the zero vector, the same as a valid "0,0,0". Only the log line tells
    // the two apart.
    EXPECT_EQ(a->Parse("1,x,3"), Vector3(0));
    EXPECT_TRUE(log.Contains("\"1,x,3\" is not three numbers", LogLevel::Error));
}

TEST_F(TargetAnimationText, ALayeredTargetTakesItsOuterScaleAndScore) {
    TargetAnimation* a = MakeTarget();
    // SetBaby has to be set before the read, because the outer scale and score are applied during
    // it. Here the scale becomes 1.5 on all axes and the score drops from 10 to 2.
    prefab->SetBaby = true;
    prefab->Score = 10;
    ASSERT_TRUE(a->StrDataToTargetAnimation("[BabyOutsideScale:1.5] [BabyOutsideScore:2]"));
    EXPECT_EQ(a->transform()->localScale(), Vector3(1.5f));
    EXPECT_EQ(prefab->Score, 2);

    // From here prefab belongs to the second target, whose SetBaby was not set. The values are
    // still stored in its fields, but its transform and score stay untouched.
    TargetAnimation* plain = MakeTarget();
    prefab->Score = 10;
    ASSERT_TRUE(plain->StrDataToTargetAnimation("[BabyOutsideScale:1.5] [BabyOutsideScore:2]"));
    EXPECT_EQ(plain->transform()->localScale(), Vector3(1));
    EXPECT_EQ(prefab->Score, 10);
    EXPECT_EQ(plain->BabyOutsideScore, 2);
}

TEST_F(TargetAnimationText, ReadingRecordsTheStartingPose) {
    TargetAnimation* a = MakeTarget();
    a->transform()->SetLocalPosition(Vector3(1, 2, 30));
    ASSERT_TRUE(a->StrDataToTargetAnimation("[IsOverTurn:True]"));
    EXPECT_TRUE(a->IsSaveInitial);
    EXPECT_EQ(a->Initial_Pos, Vector3(1, 2, 30));
    // The half turn for IsOverTurn comes before the pose is recorded, so the recorded rotation is
    // already 180 degrees. The other way round it would be 0.
    EXPECT_NEAR(a->Initial_Rot.y, 180, 1e-3);
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 180, 1e-3);
}

}  // namespace
}  // namespace qf
