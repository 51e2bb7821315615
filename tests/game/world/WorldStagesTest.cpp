// The authored stage set: every stage places all its targets from the real templates, and the set
// covers what the game needs of it.
#include "engine/assets/Resources.h"
#include "game/runtime/ConfigureManager.h"
#include "game/stage/StageLine.h"
#include "game/targets/Animation_Move.h"
#include "game/targets/TargetPlacement.h"
#include "support/TargetStage.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace qf::test {
namespace {

// Reads each stage file under the assets folder and checks the set as a whole: its numbering, its
// coin entries, its kinds, and the targets that come out of each stage's record text.
// ReadStageFiles parses the first line of each file into a map keyed by stage number, so the tests
// walk the stages in ascending order. TemplatesNamedBy turns a stage's records into the prefab
// list that TargetPlacement::DataToTargets works from. The StageSet fixture brings the scene, the
// parent the targets are placed under and the log, and sets the resource root that prefab loading
// depends on.
std::map<int, StageData> ReadStageFiles() {
    std::map<int, StageData> stages;
    const auto coins = ConfigureManager::DefaultStageCoins();
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_ASSETS_DIR) / "StageData")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error, warning;
        auto stage = ParseStageLine(FirstLineOf(text.str()), coins, error, warning);
        EXPECT_TRUE(stage) << entry.path() << ": " << error;
        EXPECT_TRUE(warning.empty()) << entry.path() << ": " << warning;
        // A file that fails to parse is reported above and leaves no entry, so the rest are still
        // checked. Two files with the same number share one entry, which makes the map smaller
        // than the number of files.
        if (stage) stages[stage->StageID] = *stage;
    }
    return stages;
}

// The templates the stage names, as the data owner's list holds them; a name without a template
// file is left out, so the placement reports it.
std::vector<Ref<GameObject>> TemplatesNamedBy(const StageData& stage) {
    std::vector<Ref<GameObject>> list;
    std::stringstream records(stage.TargetContect);
    std::string record;
    while (std::getline(records, record, ',')) {
        // The name ends before the second underscore: in "A_b_1_2" the inner find gives 1, the
        // outer one 3, and the name is "A_b". With one underscore or none the outer find gives
        // npos, and substr keeps the whole record.
        const size_t second = record.find('_', record.find('_') + 1);
        const std::string name = record.substr(0, second);
        // A template named by several records is listed once for each of them.
        if (GameObject* t = Resources::LoadPrefab(name)) list.emplace_back(t);
    }
    return list;
}

class StageSet : public TargetStageTest {
protected:
    void SetUp() override {
        TargetStageTest::SetUp();
        Resources::SetRoot(QF_ASSETS_DIR);
    }
    // Counts direct children only, so the parts inside a target do not add to the number.
    int Placed() const { return parent->transform()->childCount(); }
};

TEST_F(StageSet, CoverEveryKindWithACoinEntryEach) {
    const auto stages = ReadStageFiles();
    ASSERT_GE(stages.size(), 12u);
    EXPECT_EQ(stages.size(), ConfigureManager::DefaultStageCoins().size());
    std::map<int, int> kinds;
    int id = 1;
    for (const auto& [sid, stage] : stages) {
        // The map is sorted, so the expected number just counts up. With stages 1, 2 and 4, the 4
        // is compared with 3 and fails, as does each stage after it.
        EXPECT_EQ(sid, id++) << "stage numbers run from 1 without gaps";
        ++kinds[stage.StageType];
    }
    // A kind that no stage has reads as 0 here, because operator[] creates the missing entry.
    for (int kind = 1; kind <= 4; ++kind) EXPECT_GE(kinds[kind], 2) << "kind " << kind;
}

TEST_F(StageSet, EveryTargetOfEveryStageIsPlacedFromAnExistingTemplate) {
    for (const auto& [sid, stage] : ReadStageFiles()) {
        SCOPED_TRACE("stage " + std::to_string(sid));
        // Cleared before the templates are loaded, so an error logged by loading counts against
        // this stage as well as one from the placement.
        log.Clear();
        const auto templates = TemplatesNamedBy(stage);
        // Commas separate the records, so "a,b,c" has two commas and must give three targets.
        const size_t records = std::count(stage.TargetContect.begin(), stage.TargetContect.end(), ',') + 1;
        // The child list is copied first because destroying a child changes the list being walked.
        // The previous stage's targets must be gone before the next placement, or Placed() would
        // count them too.
        for (Transform* t : std::vector<Transform*>(parent->transform()->children()))
            scene->DestroyImmediate(t->gameObject());
        int range = 0;
        TargetPlacement::DataToTargets(stage.TargetContect, parent->transform(), templates, &range);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        ASSERT_EQ(static_cast<size_t>(Placed()), records);
        for (Transform* t : parent->transform()->children()) {
            const TargetPrefab* target = t->gameObject()->GetComponent<TargetPrefab>();
            ASSERT_NE(target, nullptr) << t->gameObject()->name();
            const Vector3 p = t->localPosition();
            EXPECT_LE(std::abs(p.x), 9.0f) << t->gameObject()->name() << " stands off the range";
            EXPECT_GE(p.z, 20.0f);
            EXPECT_LE(p.z, 130.0f);
            if (stage.StageType == 2) {
                EXPECT_TRUE(target->Animal) << "a zombie stage ends when its last target dies: zombies only";
                const auto* motion = t->gameObject()->GetComponent<TargetAnimation>();
                ASSERT_FALSE(motion->AnimationList_Move.empty());
                EXPECT_EQ(motion->AnimationList_Move[0], Animation_Move::丧尸);
            }
            if (stage.StageType == 4) {
                EXPECT_TRUE(target->Animal) << t->gameObject()->name();
            }
        }
        // The variable starts at 0, so this also fails if the placement never writes it.
        EXPECT_GE(range, 20);
    }
}

TEST_F(StageSet, TheFirstStageSuitsTheLesson) {
    // The stage is copied out, since the map it comes from is a temporary that ends with this
    // statement. A missing stage 1 makes at() throw, which fails the test.
    const StageData first = ReadStageFiles().at(1);
    EXPECT_EQ(first.StageType, 1);
    EXPECT_EQ(static_cast<int>(first.WindForce), 0) << "the lesson brings its own wind";
    // The lesson asks for two hits on a target: one must stand still and survive its first hit.
    TargetPlacement::DataToTargets(first.TargetContect, parent->transform(), TemplatesNamedBy(first), nullptr);
    bool lasting = false;
    for (Transform* t : parent->transform()->children()) {
        const auto* target = t->gameObject()->GetComponent<TargetPrefab>();
        const auto* motion = t->gameObject()->GetComponent<TargetAnimation>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(motion->AnimationNumber, 0) << t->gameObject()->name() << " moves";
        // One lasting target is enough, while the check above holds for every target of the stage.
        lasting = lasting || (target->ScoringRing && !target->FragileCargo);
    }
    EXPECT_TRUE(lasting);
}

}  // namespace
}  // namespace qf::test
