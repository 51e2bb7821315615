// SIGTERM while the driver runs a long step: the step ends after the frame at hand, its answer
// says so, and the program exits at once instead of waiting for more input.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include <csignal>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(StopDuringStep, SigtermEndsALongStepAndTheProgram) {
    TempDir data;
    // The game scene: a million of its frames take seconds of CPU time (the start scene's, a
    // fraction of one).
    GameProcess game({"--headless", "--driver", "--data-dir", data.path(), "--scene", "GameScene"});
    ASSERT_EQ(game.Send({{"cmd", "step"}})["ok"], true);
    const long before = game.CpuTicks();
    // The step has begun once the program has been busy for a fifth of a second.
    game.WriteLine(R"({"cmd": "step", "frames": 1000000})");
    ASSERT_TRUE(WaitFor([&] { return game.CpuTicks() > before + 20; }, std::chrono::seconds(120)));
    ASSERT_TRUE(game.Signal(SIGTERM));
    const nlohmann::json answer = nlohmann::json::parse(game.ReadLine(), nullptr, false);
    EXPECT_EQ(answer.value("ok", true), false) << answer;
    EXPECT_NE(answer.value("error", "").find("of 1000000 frames: the program was asked to stop"), std::string::npos)
        << answer;
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace qf::test
