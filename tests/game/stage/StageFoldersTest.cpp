// Where the stage store reads stage files: the player's data directory's StageData before the
// installed stages, file by file, and again for a stage the editor has just written.
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/stage/StageDataPrefab.h"
#include "game/stage/StageLine.h"
#include "support/GameDataWorld.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace qf {
namespace {

// Builds a valid stage line in which just the id and the placement vary. Two lines for one stage
// then differ only after TargetContect_, so the text found in the store tells which file it came
// from.
std::string Line(int id, const std::string& placement) {
    return "StageID_" + std::to_string(id) +
           ",StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90,"
           "TimeLimit_0,TargetContect_" + placement;
}

// Takes the expected text from the installed file itself, so the tests hold when the stage data is
// edited. A file that does not open gives an empty string.
std::string Installed(int id) {
    std::ifstream in(std::string(QF_ASSETS_DIR) + "/StageData/" + std::to_string(id) + ".txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return FirstLineOf(text.str());
}

class StageFolders : public ::testing::Test {
protected:
    // The folder has to exist before Write is called, because an ofstream creates a file but not
    // the directories above it.
    StageFolders() : world(CurrentTestName()) { std::filesystem::create_directories(player()); }
    std::string player() const { return world.directory() + "/StageData"; }
    void Write(int id, const std::string& text) {
        std::ofstream(player() + "/" + std::to_string(id) + ".txt", std::ios::binary) << text;
    }
    GameDataWorld world;
};

TEST_F(StageFolders, ThePlayersStageFileComesBeforeTheInstalledOne) {
    Write(2, Line(2, "players-own") + "\n");
    Write(40, Line(40, "only-here") + "\n");
    world.Launch();
    const auto& store = world.data().Dic_StageData;
    EXPECT_EQ(world.data().StageDataFolders(),
              (std::vector<std::string>{player(), std::string(QF_ASSETS_DIR) + "/StageData"}));
    EXPECT_EQ(store.at("2"), Line(2, "players-own"));
    EXPECT_EQ(store.at("40"), Line(40, "only-here"));
    // Stage 3 has no file in the player's folder, so precedence is settled stage by stage: one
    // player file does not hide the rest of the installed folder.
    EXPECT_EQ(store.at("3"), Installed(3));
    EXPECT_EQ(world.data().ReadDataPrefab("2")->TargetContect, "players-own");
}

TEST_F(StageFolders, ABrokenFileOfThePlayerLeavesTheInstalledStageInPlace) {
    // Two fields are too few for a stage line, so this file is reported and the installed stage 2
    // is kept.
    Write(2, "StageID_2,StageType_x\n");
    LogCapture log;
    world.Launch();
    EXPECT_EQ(world.data().Dic_StageData.at("2"), Installed(2));
    EXPECT_TRUE(log.Contains(player() + "/2.txt: a stage line has at least ten", LogLevel::Error));
}

TEST_F(StageFolders, WithoutAPlayersFolderTheInstalledStagesAreRead) {
    // The fixture's constructor has already made the folder, so it must go before Launch. Its
    // absence is a normal state and logs no error.
    std::filesystem::remove_all(player());
    LogCapture log;
    world.Launch();
    EXPECT_EQ(world.data().Dic_StageData.at("1"), Installed(1));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(StageFolders, AStageWrittenLaterIsReadAgainOnRequest) {
    world.Launch();
    DataManager& data = world.data();
    Write(3, Line(3, "edited") + "\n");
    Write(77, Line(77, "new") + "\n");
    // Both files were written after Launch, so the store still holds the old line of stage 3 until
    // RefreshStage names it.
    EXPECT_EQ(data.Dic_StageData.at("3"), Installed(3));
    data.RefreshStage("3");
    data.RefreshStage("77");
    EXPECT_EQ(data.Dic_StageData.at("3"), Line(3, "edited"));
    EXPECT_EQ(data.Dic_StageData.at("77"), Line(77, "new"));
    // A broken file falls back to the installed stage; without any file the stage goes.
    Write(3, "broken\n");
    data.RefreshStage("3");
    EXPECT_EQ(data.Dic_StageData.at("3"), Installed(3));
    std::filesystem::remove(player() + "/77.txt");
    data.RefreshStage("77");
    EXPECT_EQ(data.Dic_StageData.count("77"), 0u);
}

TEST_F(StageFolders, AStageEntryKeepsItsStage) {
    // The entry and the file below compete for the same key, 5. The entry wins at launch, and
    // RefreshStage must not let the file replace it afterwards.
    world.configureData = [](DataManager& d) {
        auto* e = d.gameObject()->scene()->CreateGameObject("5", d.transform())->AddComponent<StageDataPrefab>();
        e->DataName = "5";
        e->DataContent = Line(5, "entry");
    };
    Write(5, Line(5, "file") + "\n");
    world.Launch();
    world.data().RefreshStage("5");
    EXPECT_EQ(world.data().Dic_StageData.at("5"), Line(5, "entry"));
}

}  // namespace
}  // namespace qf
