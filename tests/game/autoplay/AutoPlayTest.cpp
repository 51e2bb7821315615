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

// The screens in the order they came up ("screen: ..." lines).
std::vector<std::string> Screens(const std::string& out) {
    std::vector<std::string> screens;
    for (const std::string& line : Lines(out))
        if (line.rfind("screen: ", 0) == 0) screens.push_back(line.substr(8));
    return screens;
}

// Whether `expected` comes up in `screens` in this order (other screens may come between).
bool InOrder(const std::vector<std::string>& screens, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& s : screens)
        if (at < expected.size() && s == expected[at]) ++at;
    return at == expected.size();
}

// Sets preferences through the driver before the autoplay run uses the same data directory.
void Prepare(const TempDir& dir, const std::vector<std::pair<std::string, nlohmann::json>>& prefs) {
    std::string input;
    for (const auto& [key, value] : prefs) input += nlohmann::json{{"cmd", "prefs"}, {"key", key}, {"value", value}}.dump() + "\n";
    input += "{\"cmd\":\"quit\"}\n";
    const auto run = GameProcess::Run({"--headless", "--driver", "--data-dir", dir.path()}, input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

// A new player: the title, the lesson by real shots, then the stages through the stage map, each
// left through the result's Next.
TEST(AutoPlay, PlaysAsANewPlayerFromTheTitleThroughTheLessonAndTheMap) {
    TempDir dir;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "3", "--seed", "7", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::regex shot(R"((lesson|stage (\d+)) shot \d+: \S+ scored -?\d+)");
    const std::regex result(R"(stage (\d+) result: (FINISH|TIME UP|YOU ARE DEAD|RUN), ([0-3]) stars?, (\d+) coins)");
    std::vector<int> results, shotsPerStage(4, 0);
    int lessonShots = 0;
    for (const std::string& line : Lines(run.out)) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) {
            if (m[2].matched) ++shotsPerStage[std::stoi(m[2])];
            else ++lessonShots;
        } else if (std::regex_match(line, m, result)) {
            results.push_back(std::stoi(m[1]));
            EXPECT_GE(std::stoi(m[3]), 1) << line;
            EXPECT_GT(std::stoi(m[4]), 0) << line;
        }
    }
    // The lesson plays stage 1 (at least one scoring shot and the two hits); the map then opens on
    // stage 2 and Next goes on to stage 3.
    EXPECT_GE(lessonShots, 3) << run.out;
    EXPECT_NE(run.out.find("lesson: passed"), std::string::npos) << run.out;
    EXPECT_EQ(results, (std::vector<int>{2, 3})) << run.out;
    for (int stage = 2; stage <= 3; ++stage) EXPECT_GT(shotsPerStage[stage], 0) << "stage " << stage;
    const std::vector<std::string> expected = {"title", "lesson", "stage 2 details", "stage 2", "result screen, won",
                                               "stage 3 details", "stage 3", "result screen, won"};
    EXPECT_TRUE(InOrder(Screens(run.out), expected)) << run.out;
    EXPECT_NE(run.out.find("autoplay: 3 of 3 stages won"), std::string::npos) << run.out;
}

// After stage 5 the game asks to be rated, over the map: the player closes the request and goes on.
TEST(AutoPlay, ClosesTheRequestToRateTheGameAndGoesOn) {
    TempDir dir;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "6", "--seed", "7", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const size_t fifth = run.out.find("stage 5 result:");
    const size_t closed = run.out.find("rate us: closed");
    const size_t sixth = run.out.find("stage 6 result:");
    ASSERT_NE(fifth, std::string::npos) << run.out;
    ASSERT_NE(closed, std::string::npos) << run.out;
    ASSERT_NE(sixth, std::string::npos) << run.out;
    EXPECT_LT(fifth, closed);
    EXPECT_LT(closed, sixth);
}

// A player who has passed the lesson and has no energy: the map's Play offers the refill video,
// which the headless ad fake plays to its end, and the stage starts.
TEST(AutoPlay, TakesTheRefillVideoWhenTheEnergyHasRunOut) {
    TempDir dir;
    Prepare(dir, {{"NowHP", 0}, {"IsPassTutorial", "true"}});
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "1", "--seed", "7", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<std::string> expected = {"title", "areas", "area 1 stages", "stage 1 details", "out of energy",
                                               "video", "stage 1", "result screen, won"};
    EXPECT_TRUE(InOrder(Screens(run.out), expected)) << run.out;
    EXPECT_NE(run.out.find("autoplay: 1 of 1 stage won"), std::string::npos) << run.out;
}

// A run that ends inside the first stage area plays its one duel after its last stage (here stage 1,
// the lesson): five shots for each fighter, then the winner, before the run's summary.
TEST(AutoPlay, PlaysOneDuelAfterTheStagesAndSaysWhoWon) {
    TempDir dir;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "1", "--seed", "5", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::regex start(R"(duel: 5 arrows each against Robin, entry 1 energy)");
    const std::regex yours(R"(duel shot ([1-5]): \S+ scored (\d+))");
    const std::regex theirs(R"(duel AI shot ([1-5]): \S+ scored (\d+))");
    const std::regex result(R"(duel result: YOU (\d+), Robin (\d+): (YOU win|Robin wins|a draw), (\d+) coins)");
    int starts = 0, shots = 0, aiShots = 0, points = 0, aiPoints = 0, results = 0;
    bool afterStage = false, beforeSummary = true;
    for (const std::string& line : Lines(run.out)) {
        std::smatch m;
        if (line == "lesson: passed") afterStage = true;
        if (line.rfind("autoplay: 1 of", 0) == 0) beforeSummary = results == 1;
        if (std::regex_match(line, start)) {
            ++starts;
            EXPECT_TRUE(afterStage) << "the duel comes after the stage";
        } else if (std::regex_match(line, m, yours)) {
            ++shots;
            points += std::stoi(m[2]);
        } else if (std::regex_match(line, m, theirs)) {
            ++aiShots;
            aiPoints += std::stoi(m[2]);
        } else if (std::regex_match(line, m, result)) {
            ++results;
            EXPECT_EQ(std::stoi(m[1]), points) << line;
            EXPECT_EQ(std::stoi(m[2]), aiPoints) << line;
            const std::string winner = points > aiPoints ? "YOU win" : points < aiPoints ? "Robin wins" : "a draw";
            EXPECT_EQ(m[3].str(), winner);
            EXPECT_EQ(std::stoi(m[4]), points > aiPoints ? 300 : points == aiPoints ? 100 : 0);
        }
    }
    EXPECT_EQ(starts, 1) << run.out;
    EXPECT_EQ(shots, 5) << run.out;
    EXPECT_LE(aiShots, 5) << run.out;
    EXPECT_GE(aiShots, 4) << "the AI's pauses leave it time for four or five arrows in the 60 s\n" << run.out;
    EXPECT_EQ(results, 1) << run.out;
    EXPECT_TRUE(beforeSummary) << run.out;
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

// The last stage of every area (the hardest of each), at full skill: each one is won. The whole set
// is played by tools/stages/difficulty_report.py and bench_autoplay.
TEST(AutoPlay, AtFullSkillWinsTheLastStageOfEveryArea) {
    TempDir dir;
    const std::string last = "15,32,44,60,75,90,105,120,135,150,165,180,195,210,225,240,255,270,285,300";
    const auto run = GameProcess::Run(
        {"--headless", "--autoplay", "--stage-list", last, "--seed", "11", "--data-dir", dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::regex result(R"(stage (\d+) result: [A-Z ]+, ([0-3]) stars?, \d+ coins)");
    std::vector<int> won;
    for (const std::string& line : Lines(run.out)) {
        std::smatch m;
        if (std::regex_match(line, m, result)) {
            EXPECT_GE(std::stoi(m[2]), 1) << line;
            won.push_back(std::stoi(m[1]));
        }
    }
    EXPECT_EQ(won.size(), 20u) << run.out;
    EXPECT_NE(run.out.find("autoplay: 20 of 20 stages won"), std::string::npos) << run.out;
}

// Below full skill the player misses now and then: the same stages give fewer stars, and a seeded
// run repeats exactly.
TEST(AutoPlay, BelowFullSkillItScoresLessAndASeededRunRepeats) {
    auto stars = [](const std::string& out) {
        int total = 0;
        const std::regex result(R"(stage \d+ result: [A-Z ]+, ([0-3]) stars?, \d+ coins)");
        for (const std::string& line : Lines(out)) {
            std::smatch m;
            if (std::regex_match(line, m, result)) total += std::stoi(m[1]);
        }
        return total;
    };
    const std::vector<std::string> stages{"--stage-list", "4,7,11,15,33,48"};
    auto run = [&](const char* skill) {
        TempDir dir;
        std::vector<std::string> args{"--headless", "--autoplay", "--seed", "4", "--data-dir", dir.path()};
        args.insert(args.end(), stages.begin(), stages.end());
        if (skill) args.insert(args.end(), {"--skill", skill});
        return GameProcess::Run(args);
    };
    const auto exact = run(nullptr);
    const auto weak = run("0.4");
    const auto again = run("0.4");
    ASSERT_EQ(exact.exitCode, 0) << exact.out;
    ASSERT_EQ(weak.exitCode, 0) << weak.out;
    EXPECT_NE(weak.out.find("6 stages to play at skill 0.4"), std::string::npos) << weak.out;
    EXPECT_LT(stars(weak.out), stars(exact.out)) << exact.out << weak.out;
    EXPECT_EQ(weak.out, again.out);
}

}  // namespace
}  // namespace qf::test
