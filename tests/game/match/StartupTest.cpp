// Start-up: the loading scene loads the game scene in the background and shows its progress; the
// game scene's managers come up in the order the scene file gives them.
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RewardedVideoFake.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/runtime/LoadScenes.h"
#include "game/services/AdsManager.h"
#include "support/GameDataWorld.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

TEST(LoadingTips, TheWholePercentIsShown) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {{0.0f, "Game Data Initialization  0%"},   {0.457f, "Game Data Initialization  45%"},
                          {0.999f, "Game Data Initialization  99%"}, {1.0f, "Game Data Initialization  100%"},
                          {-0.2f, "Game Data Initialization  0%"}};
    for (const Case& c : cases) EXPECT_EQ(LoadScenes::TipsText(c.progress), c.text) << c.progress;
}

class Startup : public ::testing::Test {
protected:
    Startup() {
        DataDirectory::Set(MakeTestDirectory(CurrentTestName()));
        PreferenceStore::SetCurrent(PreferenceStore::Open(DataDirectory::File("prefs.db")));
        RewardedVideo::SetCurrent(std::make_unique<RewardedVideoFake>(true));
        Time::Reset();
        Time::SetTargetFrameRate(-1);
        SceneManager::SetDeterministicLoading(true);
    }
    ~Startup() override {
        SceneManager::Reset();
        SceneManager::SetAsyncStepsPerFrame(64);
        Tweens::KillAll();
        SceneManager::SetDeterministicLoading(false);
        RewardedVideo::SetCurrent(nullptr);
        PreferenceStore::SetCurrent(nullptr);
        DataDirectory::Reset();
    }
};

TEST_F(Startup, TheLoadingSceneShowsRealProgressUntilTheGameSceneIsUp) {
    // A few objects per frame, so that this small scene takes many frames too.
    SceneManager::SetAsyncStepsPerFrame(4);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Loading"));
    // The loading screen is capped too; forget that, to see the game scene set its own cap.
    EXPECT_EQ(Time::targetFrameRate(), 60);
    Time::SetTargetFrameRate(-1);
    std::vector<float> progress;
    int frames = 0;
    while (SceneManager::GetActiveScene().name() == "Loading" && frames < 2000) {
        GameLoop::Frame(1.0f / 60.0f);
        ++frames;
        if (SceneManager::GetActiveScene().name() != "Loading") break;
        auto* loader = SceneManager::GetActiveScene().Find("LoadScenes")->GetComponent<LoadScenes>();
        ASSERT_TRUE(loader->async);
        progress.push_back(loader->async->progress());
        EXPECT_EQ(loader->Tips->text, LoadScenes::TipsText(loader->async->progress()));
    }
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "GameScene");
    // The load took several frames, each showing more.
    ASSERT_GE(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_LT(progress.front(), 0.5f);
    // Capped at 60 from the game scene's first frame on.
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(Startup, TheGameScenesManagersComeUpInOrder) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // Every manager is published when created.
    EXPECT_TRUE(ConfigureManager::_inst);
    EXPECT_TRUE(DataManager::_inst);
    EXPECT_TRUE(GameManager::_inst);
    EXPECT_TRUE(AdsManager::_inst);
    EXPECT_FALSE(SaveManager::_inst);
    // The data owner's first frame loads the profile before any later manager's first frame.
    GameLoop::Frame(1.0f / 60.0f);
    ASSERT_TRUE(SaveManager::_inst);
    EXPECT_EQ(SaveManager::_inst->playerData.PlayerMoney, 2000);
    EXPECT_EQ(DataManager::_inst->Dic_StageData.size(), 15u);
    // The tuning values are the scene's authored ones.
    const ConfigureManager& cfg = *ConfigureManager::_inst;
    EXPECT_EQ(cfg.Basic_HP, 5);
    EXPECT_EQ(cfg.StageCoinList.size(), 15u);
    EXPECT_EQ(cfg.StageCoinList[14], Vector3(250, 500, 750));
    // The data owner comes before the server clients' places in the scene.
    const auto& roots = SceneManager::GetActiveScene().roots();
    auto index = [&](const char* name) {
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->gameObject()->name() == name) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(index("DataManager"), index("GameServer"));
    EXPECT_LT(index("DataManager"), index("StatServer"));
}

// The scene's tuning values are the built-in ones, so tests without the scene play the same game.
TEST_F(Startup, TheScenesTuningValuesAreTheBuiltInOnes) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("GameScene"));
    ConfigureManager defaults;
    Json authored, builtIn;
    NullFieldContext ctx;
    FieldVisitor a = FieldVisitor::Writer(authored, ctx);
    ConfigureManager::_inst->Reflect(a);
    FieldVisitor b = FieldVisitor::Writer(builtIn, ctx);
    defaults.Reflect(b);
    EXPECT_EQ(authored, builtIn);
}

}  // namespace
}  // namespace qf
