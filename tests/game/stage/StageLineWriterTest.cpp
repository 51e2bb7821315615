// The stage-line writer, next to the reader: the editor's line for stage 7, records that read back
// to themselves, and the stage file written as exactly one line.
#include "game/stage/StageDataFolder.h"
#include "game/stage/StageLine.h"
#include "support/TempDir.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qf {
namespace {

// Twenty equal entries cover stages 1 to 20, so all ids used in the round trip lie inside the coin
// list.
const std::vector<Vector3> kCoins(20, Vector3(10, 20, 30));

// Fills the fields that a stage line carries. The three coin fields are left alone, because they
// come from the coin list on reading and not from the line.
StageData Record(int32_t id, int32_t type, int32_t map, int32_t arrows, int32_t s1, int32_t s2, int32_t s3, float wind,
                 int32_t direction, int32_t time, std::string placement) {
    StageData d;
    d.StageID = id;
    d.StageType = type;
    d.StageMap = map;
    d.ArrowNumber = arrows;
    d.Star1 = s1;
    d.Star2 = s2;
    d.Star3 = s3;
    d.WindForce = wind;
    d.WindDirection = direction;
    d.TimeLimit = time;
    d.TargetContect = std::move(placement);
    return d;
}

TEST(StageLineWriter, WritesTheEditorsLineForStageSeven) {
    const StageData d = Record(7, 1, 1, 5, 30, 40, 50, 0.5f, 90, 0, "Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0]");
    EXPECT_EQ(WriteStageLine(d),
              "StageID_7,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,"
              "WindDirection_90,TimeLimit_0,TargetContect_Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0]");
    StageData coins = d;
    coins.Star1Coin = 99;  // not part of the line
    EXPECT_EQ(WriteStageLine(coins), WriteStageLine(d));
}

TEST(StageLineWriter, WhatItWritesReadsBackToTheSameRecord) {
    // The rows reach for the edges: the largest and smallest 32-bit integers, negative winds and
    // directions, an empty placement, and an empty record between two commas. The smallest integer
    // is written as a subtraction because 2147483648 does not fit in an int literal.
    const StageData cases[] = {
        Record(7, 1, 1, 5, 30, 40, 50, 0.5f, 90, 0, "Target_7_0_0_30_1_1_1_10_0_[AnimationNumber:0]"),
        Record(12, 3, 4, 0, 15, 25, 35, 3, 270, 45, "A_1_0_0_30_1_1_1_1_0_[x:1],B_2_-1.25_0_84.7_2_2_2_5_3_[y:2]"),
        Record(2, 2, 2, -1, -5, 0, 2147483647, 2.9f, -90, -2147483647 - 1, ""),
        Record(19, 4, 8, 8, 1, 2, 3, 1e-5f, 0, 0, "Track_1_0_0_0_1_1_1_0_4_[a:1] [TrackPoints:1;0;2|3;0;4]"),
        Record(1, 1, 1, 5, 1, 2, 3, -0.125f, 45, 0, "T_1_0_0_30_1_1_1_1_0_[p:1],,T_2_0_0_30_1_1_1_1_0_[p:2]"),
    };
    for (const StageData& d : cases) {
        const std::string line = WriteStageLine(d);
        std::string error, warning;
        const auto back = ParseStageLine(line, kCoins, error, warning);
        ASSERT_TRUE(back) << line << ": " << error;
        EXPECT_EQ(back->StageID, d.StageID);
        EXPECT_EQ(back->StageType, d.StageType);
        EXPECT_EQ(back->StageMap, d.StageMap);
        EXPECT_EQ(back->ArrowNumber, d.ArrowNumber);
        EXPECT_EQ(back->Star1, d.Star1);
        EXPECT_EQ(back->Star2, d.Star2);
        EXPECT_EQ(back->Star3, d.Star3);
        // Compared exactly, not within a tolerance: the written wind must carry enough digits to
        // give back the very same float.
        EXPECT_EQ(back->WindForce, d.WindForce) << line;
        EXPECT_EQ(back->WindDirection, d.WindDirection);
        EXPECT_EQ(back->TimeLimit, d.TimeLimit);
        EXPECT_EQ(back->TargetContect, d.TargetContect);
        // Writing the record again must give the same text, so loading and saving a stage without
        // an edit does not change its line.
        EXPECT_EQ(WriteStageLine(*back), line);
    }
    // Winds in their shortest general form.
    EXPECT_NE(WriteStageLine(cases[1]).find(",WindForce_3,"), std::string::npos);
    // 2.9f widened to a double is about 2.9000000954, so the digits have to be chosen for the
    // float, or the file would show that tail.
    EXPECT_NE(WriteStageLine(cases[2]).find(",WindForce_2.9,"), std::string::npos);
    EXPECT_NE(WriteStageLine(cases[3]).find(",WindForce_1E-05,"), std::string::npos);
}

TEST(StageDataFile, WritesOneLineAndReplacesTheOldFileWhole) {
    test::TempDir dir;
    // Neither level of this path exists yet, so the writer has to create both.
    const std::string folder = dir / "made/StageData";
    std::string error;
    ASSERT_TRUE(WriteStageDataFile(folder, "7", "StageID_7,first", error)) << error;
    // The line was passed without a break. The writer adds it.
    EXPECT_EQ(dir.Read("made/StageData/7.txt"), "StageID_7,first\n");
    ASSERT_TRUE(WriteStageDataFile(folder, "7", "StageID_7,second", error)) << error;
    EXPECT_EQ(dir.Read("made/StageData/7.txt"), "StageID_7,second\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/7.txt.tmp"));
    const auto read = ReadStageDataFile(folder, "7");
    ASSERT_TRUE(read);
    EXPECT_EQ(FirstLineOf(read->text), "StageID_7,second");
}

TEST(StageDataFile, AFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    test::TempDir dir;
    dir.Write("StageData/7.txt", "kept\n");
    std::string error;
    EXPECT_FALSE(WriteStageDataFile(dir / "StageData/7.txt", "8", "x", error));  // a file where the folder should be
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
    if (geteuid() != 0) {  // root writes anywhere
        // Without write permission on the folder no file can be created or renamed in it, although
        // 7.txt itself could still be opened and overwritten. The expected failure therefore rests
        // on the writer preparing a new file beside the old one.
        chmod((dir / "StageData").c_str(), 0555);
        // Cleared so that the message checked next can only come from the second call.
        error.clear();
        EXPECT_FALSE(WriteStageDataFile(dir / "StageData", "7", "replaced", error));
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
        // Permission is given back before the check below, since a failed write must not leave
        // behind a folder whose files cannot be deleted.
        chmod((dir / "StageData").c_str(), 0755);
    }
    EXPECT_EQ(dir.Read("StageData/7.txt"), "kept\n");
}

}  // namespace
}  // namespace qf
