// The server clients in the game scene itself: their objects carry them, they come up after the
// profile has loaded, and a fresh install registers on its first launch.
#include "ScriptedServer.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/tween/Tweens.h"
#include "game/data/SaveManager.h"
#include "game/services/AdServer.h"
#include "game/services/GameServer.h"
#include "game/services/ServerPost.h"
#include "game/services/StatServer.h"
#include "support/GameDataWorld.h"
#include "support/WaitFor.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Loads the real game scene against a scripted local server. The server is a member, so it is
// running before the constructor writes its address.
class GameSceneOnline : public ::testing::Test {
protected:
    GameSceneOnline() {
        DataDirectory::Set(MakeTestDirectory(CurrentTestName()));
        // The clients take the server address from this file, so it must be written before the
        // scene is loaded.
        std::ofstream(DataDirectory::File("server.json")) << R"({"baseUrl": ")" << server.BaseUrl() << R"("})";
        PreferenceStore::SetCurrent(PreferenceStore::Open(DataDirectory::File("prefs.db")));
        RewardedVideo::SetCurrent(std::make_unique<RewardedVideoFake>(true));
        Time::Reset();
        SceneManager::SetDeterministicLoading(true);
        GameServer::GetAlready = false;
        AdServer::adConf.reset();
    }
    ~GameSceneOnline() override {
        // The comma drains the main thread's queue first and then tests the count. No post may
        // still be under way when the scene and the settings are taken down.
        WaitFor([] { return MainThreadQueue::Main().Drain(), ServerPost::InFlight() == 0; });
        SceneManager::Reset();
        Tweens::KillAll();
        SceneManager::SetDeterministicLoading(false);
        RewardedVideo::SetCurrent(nullptr);
        PreferenceStore::SetCurrent(nullptr);
        DataDirectory::Reset();
        // These statics survive the scene; a later test would otherwise begin as if the server had
        // already answered.
        GameServer::GetAlready = false;
        AdServer::adConf.reset();
        AdServer::adConfigGetAlready = false;
    }

    ScriptedServer server;
};

TEST_F(GameSceneOnline, AFreshInstallRegistersOnItsFirstLaunch) {
    ASSERT_TRUE(server.started());
    server.Set("/archery/android/game", {200, R"({"act":1,"uid":"u-scene","sync":"s-1"})"});
    server.Set("/minigame/spindleT", {200, R"({"bannerAd":"1"})"});
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
    // Published when created; nothing is sent before the first frame.
    ASSERT_TRUE(GameServer::Instance);
    ASSERT_TRUE(StatServer::Instance);
    EXPECT_EQ(ServerPost::InFlight(), 0);
    GameLoop::Frame(1.0f / 60.0f);
    // One post from each client: the registration, the start line and the ad configuration.
    EXPECT_EQ(ServerPost::InFlight(), 3);
    // The Reg line is posted when the account reply is handled, so waiting for zero posts covers
    // that follow-up too.
    ASSERT_TRUE(WaitFor([] { return MainThreadQueue::Main().Drain(), ServerPost::InFlight() == 0; }));
    ASSERT_TRUE(SaveManager::_inst);
    EXPECT_EQ(SaveManager::_inst->uid, "u-scene");
    EXPECT_TRUE(AdServer::adConfigGetAlready);
    // The start line carries the loaded profile (2000 coins): the data owner's first frame came first.
    auto lines = server.Received("/archery/android/log");
    // The two lines travel in separate posts and may arrive in either order; sorted, Reg stands
    // before Start.
    std::sort(lines.begin(), lines.end());
    // Start has an empty field where Reg has u-scene, because it left before the account reply
    // came.
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"log":"Reg,1.0.0,1,1,0,0,u-scene,0,1,0,2000,,,,,,,,,"})",
                                               R"({"log":"Start,1.0.0,1,1,0,0,,0,1,0,2000,,,,,,,,,"})"}));
}

}  // namespace
}  // namespace qf::test
