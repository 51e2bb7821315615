// The real game program on a copy of the assets with one file broken: a game scene or template
// that cannot be loaded shows the error screen with the reason and the log's place, and a headless
// run ends with a failure code; a world picture that cannot be read is a placeholder and the game
// comes up.
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace qf::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class LoadFailureProcess : public ::testing::Test {
protected:
    LoadFailureProcess() { fs::copy(QF_ASSETS_DIR, assets.path(), fs::copy_options::recursive); }
    // Replaces the first `from` in an assets file by `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = assets.Read(file);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        assets.Write(file, text);
    }
    GameProcess::Environment Env() const { return {{"QUIVERFALL_ASSETS_DIR", assets.path()}}; }
    std::vector<std::string> Args(const std::vector<std::string>& more) const {
        std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--seed", "5"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    static Json Get(GameProcess& game, const std::string& path, const std::string& component, const std::string& field) {
        return game.Send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }

    TempDir assets;
    TempDir data;
};

TEST_F(LoadFailureProcess, ABrokenGameSceneOrTemplateEndsAHeadlessRunWithAFailure) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* reason;
    };
    const Case cases[] = {
        {"a template", "prefabs/UIManager.json", "\"type\": \"Canvas\"", "\"type\": \"Canvass\"", "unknown component type 'Canvass'"},
        {"the scene file", "scenes/GameScene.json", "{", "{{", "GameScene.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = assets.Read(c.file);
        Edit(c.file, c.from, c.to);
        // Without a frame limit the run would go on for ever: it ends by itself.
        GameProcess::Result result = GameProcess::Run(Args({}), "", Env());
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find("the game cannot go on: the scene GameScene could not be loaded"), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        result = GameProcess::Run(Args({"--frames", "100000"}), "", Env());
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_EQ(result.err.find("ran 100000 frames"), std::string::npos);
        assets.Write(c.file, original);
    }
}

TEST_F(LoadFailureProcess, TheErrorScreenGivesTheReasonAndWhereTheLogIs) {
    Edit("prefabs/UIManager.json", "\"type\": \"Canvas\"", "\"type\": \"Canvass\"");
    GameProcess game(Args({"--driver"}), Env());
    Json load;
    for (int i = 0; i < 600; ++i) {
        load = Get(game, "LoadScenes", "LoadScenes", "async");
        if (load["isDone"] == true) break;
        game.Send({{"cmd", "step"}});
    }
    game.Send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(load["isDone"], true) << load;
    EXPECT_NE(load["error"].get<std::string>().find("unknown component type 'Canvass'"), std::string::npos) << load;
    EXPECT_EQ(game.Send({{"cmd", "scene"}})["name"], "Loading");
    EXPECT_EQ(Get(game, "Canvas/ErrorPanel", "GameObject", "activeInHierarchy"), true);
    EXPECT_EQ(Get(game, "Canvas/Tips", "GameObject", "activeInHierarchy"), false);
    EXPECT_EQ(Get(game, "Canvas/ErrorPanel/Txt_ErrorTitle", "Text", "text"), "The game could not start");
    const std::string reason = Get(game, "Canvas/ErrorPanel/Txt_ErrorReason", "Text", "text");
    EXPECT_NE(reason.find("UIManager"), std::string::npos) << reason;
    EXPECT_NE(reason.find("unknown component type 'Canvass'"), std::string::npos) << reason;
    EXPECT_EQ(Get(game, "Canvas/ErrorPanel/Txt_ErrorLog", "Text", "text"), "The log is in " + data / "quiverfall.log");
    // The driver keeps answering; the run ends as a failed one.
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 1);
}

TEST_F(LoadFailureProcess, AWorldPictureThatCannotBeReadIsAPlaceholder) {
    assets.Write("sprites/world/World_Mark60.png", "not a picture");
    GameProcess game(Args({"--driver"}), Env());
    bool reached = false;
    for (int i = 0; i < 600 && !reached; ++i) {
        reached = game.Send({{"cmd", "scene"}})["name"] == "GameScene";
        if (!reached) game.Send({{"cmd", "step"}});
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_NE(game.ErrorOutput().find("texture 'World_Mark60'"), std::string::npos) << game.ErrorOutput();
    EXPECT_NE(game.ErrorOutput().find("showing a placeholder"), std::string::npos);
}

}  // namespace
}  // namespace qf::test
