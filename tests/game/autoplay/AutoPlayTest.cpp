// The built-in player, run as the real program: headless, a fixed seed, the first stages.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <filesystem>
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

TEST(AutoPlay, ARunWithoutADataDirectoryLeavesThePlayersProfileAlone) {
    TempDir home;
    const auto run = GameProcess::Run({"--headless", "--autoplay", "--stages", "1", "--seed", "3"},
                                      "", {{"QUIVERFALL_DATA_DIR", home.path()}});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the run wrote into the player's data directory";
}

}  // namespace
}  // namespace qf::test
