// The real quiverfall program, driven through its stdin and stdout like a script would.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <fstream>

namespace qf::test {
namespace {

using Json = nlohmann::json;

// Gives each test a data directory of its own, so saved values and the log file of one test do not
// reach another.
class GameProcessTest : public ::testing::Test {
protected:
    std::vector<std::string> DriverArgs() { return {"--headless", "--driver", "--data-dir", data.path(), "--seed", "7", "--scene", "Start"}; }
    TempDir data;
};

// One long session in which later answers depend on earlier commands: frame numbers, taps and log
// lines add up from the top, so a command added or moved here shifts the expected values below it.
TEST_F(GameProcessTest, EveryCommandRoundTripsThroughTheDriver) {
    GameProcess game(DriverArgs());

    Json a = game.Send({{"cmd", "find"}, {"path", "World/Spinner"}});
    EXPECT_EQ(a["found"], true) << a;
    EXPECT_EQ(a["position"], Json::array({0.0, 1.0, 5.0}));
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"name", "Hidden"}})["activeInHierarchy"], false);

    // 30 frames of 0.05 s give the 1.5 s of game time checked below.
    a = game.Send({{"cmd", "step"}, {"frames", 30}, {"dt", 0.05}});
    EXPECT_EQ(a["frame"], 30) << a;
    EXPECT_NEAR(a["time"].get<double>(), 1.5, 1e-4);

    // The spinner turned 90 degrees a second for 1.5 s.
    a = game.Send({{"cmd", "call"}, {"name", "Status"}, {"component", "StartStatus"}, {"method", "SpinnerAngle"}});
    EXPECT_NEAR(a["result"].get<double>(), 135.0, 0.01) << a;

    a = game.Send({{"cmd", "get"}, {"path", "Status"}, {"component", "StartStatus"}});
    EXPECT_EQ(a["value"]["frames"], 30) << a;
    EXPECT_EQ(a["value"]["spinner"], (Json{{"path", "World/Spinner"}}));

    a = game.Send({{"cmd", "set"}, {"path", "World/Spinner"}, {"component", "Spinner"}, {"field", "degreesPerSecond"},
                   {"value", {0, 0, 45}}});
    EXPECT_EQ(a["value"], Json::array({0.0, 0.0, 45.0})) << a;

    // Input is only queued by these two commands; the step after them runs the frame in which the
    // scene sees it, before the tap count and the log are read.
    EXPECT_EQ(game.Send({{"cmd", "pointer"}, {"action", "down"}, {"x", 384}, {"y", 683}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "key"}, {"key", "F5"}})["ok"], true);
    game.Send({{"cmd", "step"}});
    EXPECT_EQ(game.Send({{"cmd", "pointer"}, {"action", "up"}, {"x", 384}, {"y", 683}})["held"], false);
    EXPECT_EQ(game.Send({{"cmd", "get"}, {"path", "Status"}, {"component", "StartStatus"}, {"field", "taps"}})["value"], 1);

    // Joins all log lines into one text, so the checks do not depend on which line holds a message
    // or on what else was logged.
    a = game.Send({{"cmd", "log"}, {"since", 0}});
    std::string text;
    for (const Json& line : a["lines"]) text += line["text"].get<std::string>() + "\n";
    EXPECT_NE(text.find("Quiverfall start scene ready"), std::string::npos) << text;
    EXPECT_NE(text.find("tap at 384, 683"), std::string::npos) << text;
    EXPECT_NE(text.find("key F5"), std::string::npos) << text;

    // With a value the command writes and answers with it; the same key without a value reads it
    // back.
    EXPECT_EQ(game.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}, {"value", 1234}})["value"], 1234);
    EXPECT_EQ(game.Send({{"cmd", "prefs"}, {"key", "PlayerMoney"}})["value"], 1234);

    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"now", "2026-01-31 12:00:00"}})["now"], "2026-01-31 12:00:00");
    // 86400 seconds are one day, which carries January 31 over the end of the month.
    EXPECT_EQ(game.Send({{"cmd", "clock"}, {"advance", 86400}})["now"], "2026-02-01 12:00:00");

    EXPECT_EQ(game.Send({{"cmd", "scene"}})["name"], "Start");

    // Bad lines get an error answer and the process keeps going.
    EXPECT_EQ(Json::parse(game.SendLine("this is not json"))["ok"], false);
    EXPECT_EQ(game.Send({{"cmd", "teleport"}})["error"], "unknown command 'teleport'");
    // 30 frames, one from the step after the input and one here make 32: a step without a count
    // runs one frame, and the bad lines ran none.
    EXPECT_EQ(game.Send({{"cmd", "step"}})["frame"], 32);

    EXPECT_EQ(game.Send({{"cmd", "quit"}}), (Json{{"ok", true}}));
    // Reads what is left of stdout after the quit answer; a stray print by the game would show up
    // here.
    EXPECT_EQ(game.ReadAll(), "") << "nothing but answers on stdout";
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.ErrorOutput().find("[info] tap at 384, 683"), std::string::npos) << "the log goes to stderr";
}

// Two processes run one after the other on the same directory; the second can know the name only
// from what the first one saved.
TEST_F(GameProcessTest, SavedValuesAndTheLogFileStayInTheDataDirectory) {
    {
        GameProcess game(DriverArgs());
        EXPECT_EQ(game.Send({{"cmd", "prefs"}, {"key", "Name"}, {"value", "Robin"}})["ok"], true);
        game.Send({{"cmd", "step"}});
        game.CloseInput();  // end of input ends the driver too
        // Waiting for the exit here makes sure the first process has finished with the directory
        // before the second one opens it.
        EXPECT_EQ(game.Wait(), 0);
    }
    GameProcess again(DriverArgs());
    EXPECT_EQ(again.Send({{"cmd", "prefs"}, {"key", "Name"}})["value"], "Robin");
    again.Send({{"cmd", "quit"}});
    EXPECT_EQ(again.Wait(), 0);
    EXPECT_NE(data.Read("quiverfall.log").find("Quiverfall start scene ready"), std::string::npos);
}

// No --data-dir is given, so the log and prefs.db can land in the directory only through the
// variable.
TEST_F(GameProcessTest, TheDataDirectoryMayComeFromTheEnvironment) {
    const auto r = GameProcess::Run({"--headless", "--frames", "1"}, "", {{"QUIVERFALL_DATA_DIR", data.path()}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(data.Read("quiverfall.log").find("ran 1 frame"), std::string::npos);
    EXPECT_TRUE(std::ifstream(data / "prefs.db").good());
}

// Without --driver there are no answers to print: stdout stays empty and the summary goes to
// stderr.
TEST_F(GameProcessTest, FramesRunsAndExits) {
    const auto r = GameProcess::Run({"--headless", "--frames", "5", "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("ran 5 frames"), std::string::npos) << r.err;
}

// Leaves out --headless and passes nullopt for both display variables, so the program has to
// choose headless by itself.
TEST_F(GameProcessTest, WithoutADisplayTheGameRunsHeadless) {
    const auto r = GameProcess::Run({"--frames", "1", "--data-dir", data.path()}, "",
                                    {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("no display found; running headless"), std::string::npos) << r.err;
}

// A bad option exits with 2 and prints the usage to stderr, while a requested --help is a success
// and prints to stdout.
TEST_F(GameProcessTest, BadOptionsPrintTheUsageAndFail) {
    const auto r = GameProcess::Run({"--headless", "--warp", "9"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("quiverfall: unknown option '--warp'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: quiverfall [options]"), std::string::npos) << r.err;

    const auto help = GameProcess::Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--driver"), std::string::npos);
}

// Exit code 1 tells a failure to start the scene from the 2 of a bad command line.
TEST_F(GameProcessTest, AMissingStartSceneIsAnError) {
    const auto r = GameProcess::Run({"--headless", "--frames", "1", "--scene", "Nowhere", "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no scene named 'Nowhere'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qf::test
