// The stages the game ships (tools/stages/make_stages.py): 300 stage files over the twenty areas,
// each line readable, every target from a template the game scene lists, every motion program read
// and written back unchanged, and the stage lists consistent with them.
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/stage/StageData.h"
#include "game/stage/StageDataFolder.h"
#include "game/stage/StageLine.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetAnimationText.h"
#include "support/GameDataWorld.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace qf {
namespace {

using Json = nlohmann::json;

// Checks the shipped stage files against the scene, the stage lists and the code that reads them.
// The fixture parses the whole folder once and splits each stage's placement text into template
// names and motion programs, which the tests then share read-only. They look at numbering and
// limits, at templates in both directions, at motion programs by reading and rewriting them, and
// at areas and coins. The last test uses no shared data and opens the stages through a launched
// game instead. The list here holds the last stage of each of the twenty areas, in rising order,
// which the area lookup depends on.
const std::vector<int> kAreaStage{15, 32, 44, 60, 75, 90, 105, 120, 135, 150,
                                  165, 180, 195, 210, 225, 240, 255, 270, 285, 300};

// With exceptions turned off, a missing or malformed file gives a discarded value that is neither
// object nor array, so callers can test for it.
Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// Keeps empty pieces, so field positions stay fixed: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty piece. The loop runs one step past the end to add the last piece, which has
// no separator after it.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == at) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Every "prefab" name of the game scene: the templates the placement makes targets from.
void CollectPrefabs(const Json& node, std::set<std::string>& out) {
    // The search goes through every level, because a prefab reference can sit deep inside a
    // component's fields. A value that is neither object nor array ends the descent.
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "prefab" && it.value().is_string()) out.insert(it.value().get<std::string>());
            CollectPrefabs(it.value(), out);
        }
    } else if (node.is_array()) {
        for (const Json& item : node) CollectPrefabs(item, out);
    }
}

// One parsed stage file. The two lists run in parallel, since each usable record adds one entry to
// both.
struct ShippedStage {
    StageData data;
    std::vector<std::string> templates;  // one per placement record
    std::vector<std::string> programs;   // the motion program of each record, as written
};

class ShippedStageSet : public ::testing::Test {
protected:
    // Runs once for the suite, so the 300 files are not parsed again for every test. The tests
    // only get a const view of the result.
    static void SetUpTestSuite() {
        stages_ = new std::map<int, ShippedStage>;
        const auto folder = std::filesystem::path(QF_ASSETS_DIR) / "StageData";
        const std::vector<Vector3> coins = ConfigureManager::DefaultStageCoins();
        for (const StageDataFile& file : ReadStageDataFolder(folder.string())) {
            std::string error, warning;
            auto data = ParseStageLine(FirstLineOf(file.text), coins, error, warning);
            ShippedStage s;
            if (data) s.data = *data;
            // A line that cannot be parsed is kept with the id -1, so the numbering test reports
            // that file instead of the stage silently disappearing.
            s.data.StageID = data ? data->StageID : -1;
            if (data)
                for (const std::string& record : Split(data->TargetContect, ',')) {
                    const std::vector<std::string> f = Split(record, '_');
                    // A record needs ten fields before its motion program. Shorter pieces, such as
                    // the empty one after a trailing comma, add nothing to either list.
                    if (f.size() < 11) continue;
                    // The template name itself contains the separator, so "Target" and "1" are
                    // joined again as "Target_1".
                    s.templates.push_back(f[0] + "_" + f[1]);
                    std::string program = f[10];
                    // The program may contain underscores too, so everything from the eleventh
                    // field on is put back together as it was written.
                    for (size_t i = 11; i < f.size(); ++i) program += "_" + f[i];
                    s.programs.push_back(program);
                }
            (*stages_)[std::stoi(file.name)] = std::move(s);
        }
    }
    static void TearDownTestSuite() {
        delete stages_;
        stages_ = nullptr;
    }
    static const std::map<int, ShippedStage>& stages() { return *stages_; }
    // Returns a zero-based area by finding the first area end that is not below the stage. Stage
    // 15 gives 0, stage 16 gives 1 and stage 300 gives 19.
    static int AreaOf(int stage) {
        return static_cast<int>(std::lower_bound(kAreaStage.begin(), kAreaStage.end(), stage) - kAreaStage.begin());
    }

private:
    static inline std::map<int, ShippedStage>* stages_ = nullptr;
};

TEST_F(ShippedStageSet, ThreeHundredStagesEachNamedAfterItsOwnNumber) {
    ASSERT_EQ(stages().size(), 300u);
    int expected = 1;
    for (const auto& [id, stage] : stages()) {
        // Together with the count of 300, this running number shows that the files cover 1 to 300
        // without a gap.
        EXPECT_EQ(id, expected++);
        EXPECT_EQ(stage.data.StageID, id) << "stage file " << id << ".txt";
        EXPECT_FALSE(stage.templates.empty()) << "stage " << id;
        EXPECT_GE(stage.data.StageType, 1);
        EXPECT_LE(stage.data.StageType, 4);
        EXPECT_GE(stage.data.StageMap, 1) << "stage " << id;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QF_ASSETS_DIR) / "prefabs" /
                                            ("World_Map" + std::to_string(stage.data.StageMap) + ".json")))
            << "stage " << id << " world map " << stage.data.StageMap;
        // Thresholds rise, and the kind's own limit is set.
        EXPECT_LT(stage.data.Star1, stage.data.Star2) << "stage " << id;
        EXPECT_LT(stage.data.Star2, stage.data.Star3) << "stage " << id;
        if (stage.data.StageType == StageKind::Time) { EXPECT_GT(stage.data.TimeLimit, 0) << "stage " << id; }
        if (stage.data.StageType == StageKind::Arrow || stage.data.StageType == StageKind::Animal) {
            EXPECT_GT(stage.data.ArrowNumber, 0) << "stage " << id;
        }
        if (stage.data.StageType == StageKind::Animal) { EXPECT_EQ(stage.data.ArrowNumber, 5) << "stage " << id; }
    }
}

TEST_F(ShippedStageSet, EveryTargetComesFromATemplateTheGameSceneLists) {
    std::set<std::string> listed;
    CollectPrefabs(ReadJson(std::filesystem::path(QF_ASSETS_DIR) / "scenes" / "GameScene.json"), listed);
    // Collects the names that stages really place, so that the second half can look for scene
    // templates left unused. Only names starting with "Target_" or "Track_" are held to that, as
    // the scene lists other prefabs as well.
    std::set<std::string> used;
    for (const auto& [id, stage] : stages()) {
        for (const std::string& name : stage.templates) {
            EXPECT_TRUE(listed.count(name)) << "stage " << id << " places " << name;
            used.insert(name);
        }
    }
    // And every template of the scene appears in some stage.
    for (const std::string& name : listed)
        if (name.rfind("Target_", 0) == 0 || name.rfind("Track_", 0) == 0) {
            EXPECT_TRUE(used.count(name)) << name << " is in no stage";
        }
}

TEST_F(ShippedStageSet, EveryMotionProgramReadsAndWritesBackUnchanged) {
    // Gathers the motion kinds found across all stages, so the end of the test can show that the
    // shipped set exercises each expected kind at least once.
    std::set<int> moves, rotations;
    for (const auto& [id, stage] : stages()) {
        for (const std::string& text : stage.programs) {
            // A drawn track's items follow the program (TrackText); the program is the part before.
            const size_t track = text.find(" [TrackSpeed:");
            // Without a track part the search gives npos, and substr then keeps the whole text.
            const std::string program = text.substr(0, track);
            TargetAnimation motion;
            std::string error;
            ASSERT_TRUE(motion.ReadProgram(program, error)) << "stage " << id << ": " << error;
            // Comparing the rewritten text with the source catches a value that the reader accepts
            // but drops or changes.
            EXPECT_EQ(TargetAnimationText::Write(motion), program) << "stage " << id;
            for (auto m : motion.AnimationList_Move) moves.insert(static_cast<int>(m));
            for (auto r : motion.AnimationList_Rotate) rotations.insert(static_cast<int>(r));
        }
    }
    // Slides both ways, jumps, tracks, standing, zombies; half turns, turns, spins, lying down,
    // rocking and swaying.
    for (int m : {1, 2, 3, 5, 6, 7}) EXPECT_TRUE(moves.count(m)) << "no stage moves with " << m;
    for (int r : {1, 2, 3, 7, 8, 10}) EXPECT_TRUE(rotations.count(r)) << "no stage rotates with " << r;
}

// Checks the list file against the area ends above, and that each of those last stages is marked
// as hard. Other stages may be marked too, as long as they lie within 1 to 300.
TEST_F(ShippedStageSet, EachAreaMixesTheFourKindsAndItsLastStageIsHard) {
    const Json lists = ReadJson(std::filesystem::path(QF_ASSETS_DIR) / "data" / "stages.json");
    ASSERT_TRUE(lists.is_object());
    EXPECT_EQ(lists.value("area_stage", Json()).get<std::vector<int>>(), kAreaStage);
    const auto hard = lists.value("Dic_HardMission", Json()).get<std::vector<int>>();
    for (int last : kAreaStage) EXPECT_NE(std::find(hard.begin(), hard.end(), last), hard.end()) << last;
    for (int stage : hard) {
        EXPECT_GE(stage, 1);
        EXPECT_LE(stage, 300);
    }
    std::map<int, std::set<int>> kinds, maps;
    for (const auto& [id, stage] : stages()) {
        kinds[AreaOf(id)].insert(stage.data.StageType);
        maps[AreaOf(id)].insert(stage.data.StageMap);
    }
    // Looking up an area with no stages creates an empty set, so it fails here with a size of 0
    // instead of being skipped.
    for (int area = 0; area < 20; ++area) EXPECT_EQ(kinds[area].size(), 4u) << "area " << area + 1;
    std::set<int> allMaps;
    for (const auto& [area, m] : maps) allMaps.insert(m.begin(), m.end());
    EXPECT_GE(allMaps.size(), 6u);
}

// The coin rewards exist both as defaults in code and as a list in the scene. This test fails if
// one is changed without the other, and it also requires one entry per stage.
TEST_F(ShippedStageSet, TheCoinListCoversEveryStageAndTheSceneHoldsTheDefaults) {
    const std::vector<Vector3> coins = ConfigureManager::DefaultStageCoins();
    EXPECT_EQ(coins.size(), stages().size());
    const Json scene = ReadJson(std::filesystem::path(QF_ASSETS_DIR) / "scenes" / "GameScene.json");
    std::vector<std::vector<float>> listed;
    std::vector<int> rateUs;
    for (const Json& object : scene["objects"])
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("type", "") == "ConfigureManager") {
                listed = component["StageCoinList"].get<std::vector<std::vector<float>>>();
                rateUs = component["RateUsStageList"].get<std::vector<int>>();
            }
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(listed.size(), coins.size());
    for (size_t i = 0; i < coins.size(); ++i)
        EXPECT_EQ(Vector3(listed[i][0], listed[i][1], listed[i][2]), coins[i]) << "stage " << i + 1;
    // A freshly built object supplies the default list to compare with the scene's copy.
    ConfigureManager defaults;
    EXPECT_EQ(rateUs, defaults.RateUsStageList);
}

// The stage store of a launched game holds all of them, and each one opens.
TEST(ShippedStageStore, EveryStageOpensThroughTheDataOwner) {
    GameDataWorld world(CurrentTestName());
    world.Launch();
    // The capture starts after the launch, so only errors logged while opening stages are counted.
    LogCapture log;
    EXPECT_EQ(world.data().Dic_StageData.size(), 300u);
    for (int id = 1; id <= 300; ++id) {
        auto stage = world.data().ReadDataPrefab(std::to_string(id));
        // Ends the test at the first stage that does not open, since the lines below read through
        // the optional.
        ASSERT_TRUE(stage.has_value()) << id;
        EXPECT_EQ(stage->StageID, id);
        EXPECT_GT(stage->Star3Coin, 0) << id;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace qf
