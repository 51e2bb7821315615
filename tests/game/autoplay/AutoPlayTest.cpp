// The built-in player, run as the real program: headless, a fixed seed, the first stages.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qf::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AutoPlay, WinsTheFirstStagesWithAFixedSeedAndSaysWhatHappened) {
    TempDir dir;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "3", "--seed", "7", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::regex shot(R"(stage (\d+) shot \d+: \S+ scored -?\d+)");
    const std::regex result(R"(stage (\d+) result: (FINISH|TIME UP|YOU ARE DEAD|RUN), ([0-3]) stars?, (\d+) coins)");
    std::vector<int> results, shotsPerStage(4, 0);
    for (const std::string& line : Lines(run.out)) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) {
            ++shotsPerStage[std::stoi(m[1])];
        } else if (std::regex_match(line, m, result)) {
            results.push_back(std::stoi(m[1]));
            EXPECT_GE(std::stoi(m[3]), 1) << line;
            EXPECT_GT(std::stoi(m[4]), 0) << line;
        }
    }
    EXPECT_EQ(results, (std::vector<int>{1, 2, 3})) << run.out;
    for (int stage = 1; stage <= 3; ++stage) EXPECT_GT(shotsPerStage[stage], 0) << "stage " << stage;
    EXPECT_NE(run.out.find("autoplay: 3 of 3 stages won"), std::string::npos) << run.out;
}

TEST(AutoPlay, ARunWithoutADataDirectoryLeavesThePlayersProfileAlone) {
    TempDir home;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "1", "--seed", "3"},
                                      "", {{"QUIVERFALL_DATA_DIR", home.path()}});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the run wrote into the player's data directory";
}

// Stage 2 replaced, in the player's own stage folder, by one bottle worth 10 with five arrows and
// the third star at 30: once the bottle is down nothing stands, the score is short of the third
// star and arrows are left. The player looses the rest, and the stage ends with one star.
TEST(AutoPlay, LoosesTheArrowsLeftWhenNothingStandsAndTheStageEnds) {
    TempDir dir;
    const std::string program =
        "[AnimationNumber:0] [IsLoop:False] [LoopIgnore:False] [LoopFromFirst:False] [IsOverTurn:False] "
        "[MoveDistance:0] [MoveTime:0] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:0] [RotateAngle:0] [RotateTime:0] "
        "[OverTurnTime:0] [StandWaitTime:0] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] [RockNumber:0] "
        "[JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:0] [BabyOutsideScore:0] "
        "[BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "StageData");
    {
        std::ofstream file(std::filesystem::path(dir.path()) / "StageData" / "2.txt");
        file << "StageID_2,StageType_1,StageMap_1,ArrowNumber_5,Star1_10,Star2_20,Star3_30,WindForce_0,"
                "WindDirection_90,TimeLimit_0,TargetContect_Target_1_0_0_25_1_1_1_10_0_"
             << program << "\n";
    }
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "2", "--seed", "5", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    int shots = 0;
    for (const std::string& line : Lines(run.out))
        if (line.rfind("stage 2 shot ", 0) == 0) ++shots;
    EXPECT_EQ(shots, 5) << run.out;
    EXPECT_NE(run.out.find("stage 2 result: FINISH, 1 star"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("no result"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace qf::test
