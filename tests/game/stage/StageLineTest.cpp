/*
 * Checks how one line of comma-separated text becomes a stage record, and how the text of a stage
 * file is cut into lines before that. The parser removes key texts, converts ten fields, keeps the
 * remainder as placement and looks up the coins by stage number. A fault in the line gives no
 * record and an error, while a stage without coins still gives a record and sets a warning. Most
 * cases go through one helper that also checks that the error text and the result agree.
 */
#include "game/stage/StageLine.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// Stage 7 reads index 6.
const std::vector<Vector3> kCoins = {{10, 20, 30}, {11, 21, 31}, {12, 22, 32}, {13, 23, 33},
                                     {14, 24, 34}, {15, 25, 35},  {25.9f, 40.2f, -3.7f}};

// One complete placement record. Its bracketed items are parted by spaces and hold neither comma
// nor underscore, so commas can separate records and underscores the eleven fields within one.
const char* kWorkedTarget =
    "Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0] [IsLoop:False] [LoopIgnore:False] [LoopFromFirst:False] "
    "[IsOverTurn:False] [MoveDistance:0] [MoveTime:0] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] "
    "[RotateTime:0] [OverTurnTime:0] [StandWaitTime:0] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] "
    "[RockNumber:0] [JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:0] "
    "[BabyOutsideScore:0] [BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";

// The ten fixed fields and the key of the eleventh, ending without a value, so that a test appends
// its placement text directly.
const std::string kHead =
    "StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90,"
    "TimeLimit_0,TargetContect_";

// Runs the parser with the seven-entry coin list and hands the messages out when the caller passes
// a pointer for them.
std::optional<StageData> Parse(const std::string& line, std::string* errorOut = nullptr,
                               std::string* warningOut = nullptr) {
    std::string error, warning;
    auto d = ParseStageLine(line, kCoins, error, warning);
    if (errorOut) *errorOut = error;
    if (warningOut) *warningOut = warning;
    // Holds for each call made through this helper: a record comes back exactly when the error is
    // empty. A warning does not count as an error here.
    EXPECT_EQ(d.has_value(), error.empty()) << error;
    return d;
}

TEST(StageLine, TheEditorsTemplateLineForStageSeven) {
    const auto d = Parse(kHead + kWorkedTarget);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->StageID, 7);
    EXPECT_EQ(d->StageType, 1);
    EXPECT_EQ(d->StageMap, 1);
    EXPECT_EQ(d->ArrowNumber, 5);
    EXPECT_EQ(d->Star1, 30);
    EXPECT_EQ(d->Star2, 40);
    EXPECT_EQ(d->Star3, 50);
    EXPECT_FLOAT_EQ(d->WindForce, 0.5f);
    EXPECT_EQ(d->WindDirection, 90);
    EXPECT_EQ(d->TimeLimit, 0);
    // The key TargetContect_ is gone, but the underscores and brackets of the record itself are
    // untouched.
    EXPECT_EQ(d->TargetContect, kWorkedTarget);
    // Coins of entry 6 (stage 7): 25.9, 40.2 and -3.7 with the fraction dropped toward zero.
    EXPECT_EQ(d->Star1Coin, 25);
    EXPECT_EQ(d->Star2Coin, 40);
    EXPECT_EQ(d->Star3Coin, -3);
}

TEST(StageLine, EveryCommaAfterTheTenthStaysInThePlacementString) {
    std::string placement;
    // Forty records joined by commas, so the line has far more commas than fields. The parser has
    // to stop splitting after the tenth one, or the placement would be cut at its first record.
    for (int i = 0; i < 40; ++i) placement += (i ? "," : "") + std::string(kWorkedTarget);
    placement += ",,Target_1_0_0_5_1_1_1_10_0_[AnimationNumber:0],";  // empty records are carried as written
    const auto d = Parse(kHead + placement);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TargetContect, placement);
}

TEST(StageLine, OnlyTheEleventhFieldLosesItsKeyText) {
    // The head already ends in TargetContect_, so the eleventh field starts with the key twice and
    // both go. The key behind the next comma belongs to the placement and stays.
    const auto d = Parse(kHead + "TargetContect_A_1,TargetContect_B_2");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TargetContect, "A_1,TargetContect_B_2");
}

TEST(StageLine, KeysAreRemovedNotVerified) {
    // Each row pairs a line with the values expected from it. In the last row StageID_StageID_4
    // loses both keys and reads as 4, +12 reads as 12, and 1E-05 is accepted as a wind.
    struct Case {
        const char* line;
        int32_t id, type, arrows, timeLimit;
        float wind;
    } cases[] = {
        // A first field with only the number.
        {"7,StageType_1,StageMap_1,ArrowNumber_5,Star1_1,Star2_2,Star3_3,WindForce_2.9,WindDirection_90,TimeLimit_0,"
         "TargetContect_x", 7, 1, 5, 0, 2.9f},
        // Every field without its key, and a key repeated.
        {"3,2,1,0,10,20,30,3,90,-5,x", 3, 2, 0, -5, 3.0f},
        {"StageID_StageID_4,StageType_4,StageMap_3,ArrowNumber_8,Star1_1,Star2_2,Star3_3,WindForce_1E-05,"
         "WindDirection_-90,TimeLimit_+12,TargetContect_x", 4, 4, 8, 12, 1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto d = Parse(c.line);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->StageID, c.id);
        EXPECT_EQ(d->StageType, c.type);
        EXPECT_EQ(d->ArrowNumber, c.arrows);
        EXPECT_EQ(d->TimeLimit, c.timeLimit);
        EXPECT_FLOAT_EQ(d->WindForce, c.wind);
    }
}

// Ten fields are the minimum. The eleventh may be left out altogether, which gives an empty
// placement and not an error.
TEST(StageLine, TenFieldsGiveARecordWithoutPlacement) {
    const auto d = Parse("StageID_2,StageType_3,StageMap_1,ArrowNumber_0,Star1_1,Star2_2,Star3_3,WindForce_0,"
                         "WindDirection_90,TimeLimit_30");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->TimeLimit, 30);
    EXPECT_EQ(d->TargetContect, "");
}

// The messages count fields from 1, and an empty line counts as one field. A decimal comma shows
// up late: in WindForce_0,5 the wind reads as 0 and the 5 passes as the direction, so
// WindDirection_90 lands in field 10 and is refused there, as the time limit.
TEST(StageLine, MalformedLinesGiveNoRecordAndSayWhy) {
    struct Case {
        std::string line;
        const char* reason;
    } cases[] = {
        {"", "has 1"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90",
         "has 9"},
        {"StageID_7.5,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "field 1 (StageID_)"},
        {"StageID_7,StageType_,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "field 2 (StageType_)"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_99999999999,WindForce_0.5,"
         "WindDirection_90,TimeLimit_0,TargetContect_",
         "field 7 (Star3_)"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0,5,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "field 10 (TimeLimit_)"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_fast,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "field 8 (WindForce_)"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_nan,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "field 8 (WindForce_)"},
        {"StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90,TimeLimit_0,"
         "TargetContect_",
         "field 1 (StageID_)"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_3e38,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "field 8 (WindForce_) \"WindForce_3e38\" is beyond the wind levels (at most 1000)"},
        {"StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_-1000.5,WindDirection_90,"
         "TimeLimit_0,TargetContect_",
         "is beyond the wind levels"},
    };
    // Several rows sit on a limit. 99999999999 does not fit in 32 bits, and 3e38 does fit in a
    // float but breaks the separate wind limit of 1000, which also holds for negative winds such
    // as -1000.5. A line that begins with StageType_1 fails at field 1, because a foreign key is
    // not removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(Parse(c.line, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(StageLine, AStageOutsideTheCoinListPaysNothingAndIsReported) {
    // Stage N reads coin entry N - 1, so with seven entries 0 and 8 are the first ids outside. For
    // -2147483648 the subtraction itself would overflow 32 bits, so the range has to be settled
    // before it or in a wider type.
    for (const char* id : {"0", "8", "-1", "2147483647", "-2147483648"}) {
        std::string warning;
        const auto d = Parse(std::string("StageID_") + id +
                                 ",StageType_1,StageMap_1,ArrowNumber_5,Star1_3,Star2_2,Star3_1,WindForce_0,"
                                 "WindDirection_90,TimeLimit_0,TargetContect_x",
                             nullptr, &warning);
        ASSERT_TRUE(d) << id;
        EXPECT_EQ(d->Star1Coin, 0);
        EXPECT_EQ(d->Star3Coin, 0);
        EXPECT_NE(warning.find("StageCoinList"), std::string::npos);
    }
}

TEST(StageLine, ThresholdsAreNotValidated) {
    // Type 9, map -4 and descending stars all pass. Code that relies on ordered thresholds or on a
    // known type has to check them itself, since a parsed record promises neither.
    const auto d = Parse("StageID_1,StageType_9,StageMap_-4,ArrowNumber_5,Star1_50,Star2_40,Star3_30,WindForce_0,"
                         "WindDirection_90,TimeLimit_0,TargetContect_x");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->StageType, 9);
    EXPECT_EQ(d->StageMap, -4);
    EXPECT_GT(d->Star1, d->Star3);
}

TEST(StageFileText, AnyLineBreakEndsTheLine) {
    EXPECT_EQ(FirstLineOf("abc\ndef\n"), "abc");
    EXPECT_EQ(FirstLineOf("abc\r\ndef"), "abc");
    EXPECT_EQ(FirstLineOf("abc\rdef"), "abc");
    EXPECT_EQ(FirstLineOf("abc"), "abc");
    EXPECT_EQ(FirstLineOf(""), "");
    // The three bytes are the UTF-8 byte order mark, which would otherwise stick to the first key.
    // The literal is split because a hex escape takes in all hex digits that follow, and a, b and
    // c are hex digits.
    EXPECT_EQ(FirstLineOf("\xEF\xBB\xBF" "abc\n"), "abc");
    // A carriage return with its line feed is one break, and an empty line in the middle is kept.
    // The next check shows that a break at the very end does not open another, empty line.
    EXPECT_EQ(LinesOf("a\r\nb\rc\n\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    EXPECT_EQ(LinesOf("a\n"), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace qf
