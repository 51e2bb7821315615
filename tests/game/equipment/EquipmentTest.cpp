/*
 * Checks the equipment data from its JSON catalogue to the numbers a match uses. The catalogue
 * reader drops malformed records, start-up puts the rest into Dic_EquipmentData by ID, and the
 * DataManager getters combine that table with the item chosen in SaveManager. Tests that need
 * other data set configureData before Launch, because the catalogue is read during start-up.
 * Further tests hold the shipped catalogue to rules on prices and gifts, look assets up by name,
 * and check which children ClearChild destroys.
 */
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/equipment/EquipmentCatalogueFile.h"
#include "support/GameDataWorld.h"
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <map>
#include <set>

namespace qf {
namespace {

// Replaces what the file held. The stream closes on return, so the text is complete on disk before
// a reader opens it; binary mode keeps line ends as given.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class Equipment : public ::testing::Test {
protected:
    Equipment() : world(CurrentTestName()) {}
    GameDataWorld world;
};

TEST_F(Equipment, TheCatalogueHasTheItemsTheGameNames) {
    // Made before Launch so that errors logged while the catalogue loads are counted.
    LogCapture log;
    world.Launch();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    const auto& dic = world.data().Dic_EquipmentData;
    int bows = 0, arrows = 0, scopes = 0;
    std::set<std::string> meshes;
    std::set<int> oldIds;
    for (const auto& [id, e] : dic) {
        SCOPED_TRACE(id);
        EXPECT_EQ(id, e.equipmentID);
        EXPECT_FALSE(e.equipmentName.empty());
        // insert() reports false in `second` when the value was already in the set, which is how a
        // repeat shows up here and for the old IDs.
        EXPECT_TRUE(meshes.insert(e.equipmentMeshName).second) << "mesh names are unique";
        EXPECT_TRUE(e.equipmentCostType == EquipmentCostType::Coin || e.equipmentCostType == EquipmentCostType::Diamond);
        EXPECT_GE(e.equipmentCost, 0);
        // 0 stands for no old ID and may occur many times, so it is kept out of the uniqueness
        // check.
        if (e.equipmentOldID != 0) {
            EXPECT_TRUE(oldIds.insert(e.equipmentOldID).second) << "old IDs are unique";
            // A current ID read as an old one must not turn into another item.
            const auto other = dic.find(e.equipmentOldID);
            // Passes when no item has the old ID as its current one, or when that item is this
            // one. An item 5 with old ID 3 would fail as long as another item 3 exists.
            EXPECT_TRUE(other == dic.end() || other->first == id);
        }
        switch (e.equipmentType) {
            case EquipmentType::弓: ++bows; break;
            case EquipmentType::箭: ++arrows; break;
            case EquipmentType::瞄准镜: ++scopes; break;
            default: ADD_FAILURE() << "unexpected slot";
        }
    }
    // Lower bounds, so items can be added to the catalogue without touching this test.
    EXPECT_GE(bows, 9);
    EXPECT_GE(arrows, 6);
    EXPECT_GE(scopes, 4);
    for (int id : {1, 2, 3, 5, 110}) EXPECT_EQ(dic.at(id).equipmentType, EquipmentType::弓) << id;
    for (int id : {1001, 1003, 1006}) EXPECT_EQ(dic.at(id).equipmentType, EquipmentType::箭) << id;
    EXPECT_EQ(dic.at(2001).equipmentType, EquipmentType::瞄准镜);
    // The starting items cost nothing.
    for (int id : {SaveManager::DEF_ChooseBow, SaveManager::DEF_ChooseArrow, SaveManager::DEF_ChooseAim})
        EXPECT_EQ(dic.at(id).equipmentCost, 0);
}

TEST_F(Equipment, StatisticsFollowTheItemsInUse) {
    const std::string file = world.directory() + "/equipment.json";
    // The values cover a neutral item, a better one and an extreme for the statistics. Power is 1
    // + poundage / 1000, draw speed openBowSpeed / 100, wind 1 - WindCost / 100, and the magnifier
    // 36 - 0.24 * AimDistance.
    WriteFile(file, R"({"equipment": [
        {"equipmentType": 1, "equipmentID": 1, "poundage": 250, "openBowSpeed": 120},
        {"equipmentType": 1, "equipmentID": 2, "poundage": 0, "openBowSpeed": 100},
        {"equipmentType": 1, "equipmentID": 3, "poundage": -100, "openBowSpeed": 0},
        {"equipmentType": 2, "equipmentID": 1001, "WindCost": 30},
        {"equipmentType": 2, "equipmentID": 1002, "WindCost": 0},
        {"equipmentType": 2, "equipmentID": 1003, "WindCost": 100},
        {"equipmentType": 3, "equipmentID": 2001, "AimDistance": 50},
        {"equipmentType": 3, "equipmentID": 2002, "AimDistance": 0},
        {"equipmentType": 3, "equipmentID": 2003, "AimDistance": 100},
        {"equipmentType": 3, "equipmentID": 2004, "AimDistance": 150}
    ]})");
    // Must be set before Launch. The lambda holds `file` by reference, so the string has to
    // outlive the start-up.
    world.configureData = [&](DataManager& d) { d.EquipmentDataFile = file; };
    world.Launch();
    DataManager& data = world.data();
    SaveManager& save = world.save();

    // Poundage 250 gives 1 + 0.25 = 1.25, and -100 gives 0.9: a negative poundage weakens the bow.
    // An openBowSpeed of 0 gives a draw speed of 0, with no lower limit above it.
    struct Bow { int id; float power, draw; } bows[] = {{1, 1.25f, 1.2f}, {2, 1.0f, 1.0f}, {3, 0.9f, 0.0f}};
    for (const Bow& b : bows) {
        save.SetPlayerNowChooseBow(b.id);
        EXPECT_FLOAT_EQ(data.GetBowPower(), b.power) << b.id;
        EXPECT_FLOAT_EQ(data.GetDrawSpeed(), b.draw) << b.id;
    }
    // Bow 3 is still in use from the loop, and its 0 has to be exact, not merely close.
    EXPECT_EQ(data.GetDrawSpeed(), 0.0f);
    save.SetPlayerNowChooseBow(2);
    EXPECT_EQ(data.GetDrawSpeed(), 1.0f);  // exactly

    // The result is the share of the wind that is left: a WindCost of 30 leaves 0.7, and 100
    // leaves none.
    struct Arrow { int id; float cost; } arrows[] = {{1001, 0.7f}, {1002, 1.0f}, {1003, 0.0f}};
    for (const Arrow& a : arrows) {
        save.SetPlayerNowChooseArrow(a.id);
        EXPECT_FLOAT_EQ(data.GetWindCost(), a.cost) << a.id;
    }
    // An AimDistance of 50 gives 36 - 12 = 24, and 150 comes down to exactly 0.
    struct Scope { int id; float width; } scopes[] = {{2001, 24}, {2002, 36}, {2003, 12}, {2004, 0}};
    for (const Scope& s : scopes) {
        save.SetPlayerNowChooseAim(s.id);
        EXPECT_FLOAT_EQ(data.GetMagnifierDistance(), s.width) << s.id;
    }

    // The driver reaches the same operations.
    NullFieldContext ctx;
    const Json none = Json::array();
    // Calls the getter by its name with an empty argument list; Reflect finds the method and the
    // result comes back as JSON. Scope 2004 is still in use from the loop above, hence 0.
    FieldVisitor call = FieldVisitor::Caller("GetMagnifierDistance", none, ctx);
    data.Reflect(call);
    EXPECT_FLOAT_EQ(call.result().get<float>(), 0.0f);
}

TEST_F(Equipment, TheShippedStartingKitHasTheseStatistics) {
    world.Launch();
    // The starting bow and arrow are neutral, with factors of 1. The magnifier's 30 matches an
    // AimDistance of 25, as 36 - 0.24 * 25 = 30.
    EXPECT_FLOAT_EQ(world.data().GetBowPower(), 1.0f);
    EXPECT_FLOAT_EQ(world.data().GetDrawSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(world.data().GetWindCost(), 1.0f);
    EXPECT_FLOAT_EQ(world.data().GetMagnifierDistance(), 30.0f);
    world.save().SetPlayerNowChooseBow(110);
    EXPECT_FLOAT_EQ(world.data().GetBowPower(), 1.65f);
    EXPECT_FLOAT_EQ(world.data().GetDrawSpeed(), 1.45f);
}

TEST_F(Equipment, AnItemInUseMissingFromTheCatalogueIsReportedNotFatal) {
    world.Launch();
    // The store accepts an ID the catalogue lacks; the gap only shows when a statistic is asked
    // for.
    world.save().SetPlayerNowChooseBow(77);
    LogCapture log;
    // Without a record the power falls back to 1, the same as a poundage of 0, so a match can go
    // on.
    EXPECT_FLOAT_EQ(world.data().GetBowPower(), 1.0f);
    EXPECT_TRUE(log.Contains("no equipment record 77", LogLevel::Error));
}

TEST_F(Equipment, BrokenRecordsAreReportedAndLeftOut) {
    const std::string file = world.directory() + "/equipment.json";
    WriteFile(file, R"({"equipment": [
        {"equipmentType": 1, "equipmentID": 1, "equipmentName": "First"},
        {"equipmentType": 1, "equipmentID": 1, "equipmentName": "Duplicate"},
        {"equipmentType": 1, "equipmentID": "two"},
        {"equipmentType": 1, "equipmentID": 3, "colour": "red"},
        7,
        {"equipmentType": 2, "equipmentID": 1001}
    ]})");
    LogCapture log;
    const auto records = ReadEquipmentCatalogueFile(file);
    // The reader keeps records 0, 1 and 5. It drops 2 for its type, 3 for the unknown field and 4
    // for not being an object, and it lets the repeated ID through.
    EXPECT_EQ(records.size(), 3u);
    // The number in the path is the record's place in the array, counted from 0.
    EXPECT_TRUE(log.Contains("/equipment/2/equipmentID: expected an integer", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/equipment/3/colour: unknown field", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/equipment/4: expected a record", LogLevel::Error));

    world.configureData = [&](DataManager& d) { d.EquipmentDataFile = file; };
    world.Launch();
    // Repeats are settled at start-up, not in the reader: of the three records, IDs 1 and 1001
    // remain and the first record with ID 1 wins. The same log capture is still open, so it sees
    // this message too.
    EXPECT_EQ(world.data().Dic_EquipmentData.size(), 2u);
    EXPECT_EQ(world.data().Dic_EquipmentData.at(1).equipmentName, "First");
    EXPECT_TRUE(log.Contains("equipment 1 is listed twice", LogLevel::Error));
}

TEST_F(Equipment, AnUnreadableCatalogueGivesNoRecords) {
    const std::string file = world.directory() + "/equipment.json";
    // Three ways to fail before any record is read: text that is not JSON, a top level that is not
    // an object, and an "equipment" that is not an array.
    for (const char* text : {"{ not json", "[]", "{\"equipment\": {}}"}) {
        WriteFile(file, text);
        // A new capture for each text, so the count of 1 belongs to that text alone.
        LogCapture log;
        EXPECT_TRUE(ReadEquipmentCatalogueFile(file).empty()) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text;
    }
    LogCapture log;
    EXPECT_TRUE(ReadEquipmentCatalogueFile(world.directory() + "/none.json").empty());
    EXPECT_TRUE(log.Contains("cannot be opened", LogLevel::Error));
}

TEST_F(Equipment, AfterStartUpTheDataOwnersActiveChildrenAreGone) {
    GameObject* keep = nullptr;
    // Runs before start-up clears the owner's children, so the objects made here are there to be
    // cleared or spared.
    world.configureData = [&](DataManager& d) {
        Scene* scene = d.gameObject()->scene();
        GameObject* a = scene->CreateGameObject("Holder", d.transform());
        scene->CreateGameObject("Nested", a->transform());
        keep = scene->CreateGameObject("Inactive", d.transform());
        scene->CreateGameObject("UnderInactive", keep->transform());
        // Switching off the parent shields its child as well: UnderInactive was never switched off
        // itself, but it is not active in the hierarchy.
        keep->SetActive(false);
    };
    world.Launch();
    Transform* owner = world.data().transform();
    ASSERT_EQ(owner->childCount(), 1);
    EXPECT_EQ(owner->GetChild(0)->gameObject(), keep);
    EXPECT_EQ(keep->transform()->childCount(), 1);
    // The records are still found although the owner's active children are gone, so lookups do not
    // depend on those objects.
    EXPECT_NE(world.data().FindEquipment(1006), nullptr);
    EXPECT_EQ(world.data().FindEquipment(9999), nullptr);
    // The profile store was added to the data owner's own object and has loaded.
    EXPECT_EQ(world.data().GetComponent<SaveManager>(), &world.save());
}

TEST_F(Equipment, TheStoreAsksMoreForBetterItems) {
    world.Launch();
    // Within a kind and a currency, a dearer item is never worse in any statistic and better in one.
    std::map<std::pair<EquipmentType, EquipmentCostType>, std::vector<const EquipmentDataPrefab*>> shelves;
    // The shelves hold pointers into Dic_EquipmentData, so the table must not change while they
    // are in use.
    for (const auto& [id, e] : world.data().Dic_EquipmentData) shelves[{e.equipmentType, e.equipmentCostType}].push_back(&e);
    auto stats = [](const EquipmentDataPrefab& e) {
        // In all four numbers higher means better, which lets one comparison serve bows, arrows
        // and scopes.
        return std::vector<float>{float(e.poundage), float(e.openBowSpeed), float(e.WindCost), e.AimDistance};
    };
    for (auto& [shelf, items] : shelves) {
        // Price order turns the rule into a comparison of neighbours; if each item is no worse
        // than the one before it, that holds across the whole shelf. It also makes back() the
        // dearest item further down.
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->equipmentCost < b->equipmentCost; });
        for (size_t i = 1; i < items.size(); ++i) {
            SCOPED_TRACE(items[i]->equipmentName);
            // Strictly dearer: two items of one shelf may not share a price, or the order between
            // them would be arbitrary.
            EXPECT_GT(items[i]->equipmentCost, items[i - 1]->equipmentCost);
            const std::vector<float> now = stats(*items[i]), before = stats(*items[i - 1]);
            bool better = false;
            for (size_t k = 0; k < now.size(); ++k) {
                EXPECT_GE(now[k], before[k]) << "statistic " << k;
                better = better || now[k] > before[k];
            }
            EXPECT_TRUE(better);
        }
    }
    auto shelf = [&](EquipmentType kind, EquipmentCostType cost) -> const std::vector<const EquipmentDataPrefab*>& {
        // Looking up a missing pair adds an empty shelf instead of failing, so callers check for
        // empty before using back(). Such an insertion leaves references to other shelves valid,
        // as std::map guarantees.
        return shelves[std::make_pair(kind, cost)];
    };
    // Every kind has items for diamonds only, and the best item of a kind is one of them.
    for (EquipmentType kind : {EquipmentType::弓, EquipmentType::箭, EquipmentType::瞄准镜}) {
        const auto& diamonds = shelf(kind, EquipmentCostType::Diamond);
        const auto& coins = shelf(kind, EquipmentCostType::Coin);
        ASSERT_FALSE(diamonds.empty());
        ASSERT_FALSE(coins.empty());
        // Vectors compare element by element and the first difference decides: {100, 50} beats
        // {90, 200}. For bows poundage therefore comes before draw speed.
        EXPECT_GE(stats(*diamonds.back()), stats(*coins.back()));
    }
    const size_t bows = shelf(EquipmentType::弓, EquipmentCostType::Coin).size() +
                        shelf(EquipmentType::弓, EquipmentCostType::Diamond).size();
    EXPECT_GE(bows, 9u);
    // The gifts: bow 2 (first login) and bow 3 (mission 5) are early coin bows, bow 110 (the trial)
    // the best of all, arrow 1003 (the seventh sign-in) a coin arrow above the first two.
    const auto& dic = world.data().Dic_EquipmentData;
    EXPECT_EQ(dic.at(2).equipmentCostType, EquipmentCostType::Coin);
    EXPECT_LT(dic.at(2).equipmentCost, dic.at(3).equipmentCost);
    EXPECT_EQ(shelf(EquipmentType::弓, EquipmentCostType::Diamond).back()->equipmentID, 110);
    EXPECT_GT(dic.at(1003).WindCost, dic.at(1002).WindCost);
}

TEST_F(Equipment, ModelsIconsAndEffectsAreLookedUpByName) {
    GameObject* bow = Resources::LoadPrefab("Bow_2");
    // Filled before start-up with real assets, so the lookups below can be compared with the very
    // entries put in.
    world.configureData = [&](DataManager& d) {
        d.BowPrefabList = {Ref<GameObject>(bow)};
        d.EffectList = {Ref<GameObject>(Resources::LoadPrefab("Boom"))};
        d.EquipmentIconSpriteList = {Resources::Load<Sprite>("Bow_2")};
        d.TargetIconList = {Resources::Load<Sprite>("Target_7")};
    };
    world.Launch();
    DataManager& data = world.data();
    LogCapture log;
    EXPECT_EQ(data.GetBowPrefabByName("Bow_2"), bow);
    EXPECT_EQ(data.GetEffectByName("Boom"), data.EffectList[0].get());
    EXPECT_EQ(data.GetEquipmentIconByName("Bow_2"), data.EquipmentIconSpriteList[0]);
    EXPECT_EQ(data.GetTargetIconByName("Target_7"), data.TargetIconList[0]);
    // The first entry of a name wins.
    Ref<GameObject> impostor(world.scene().CreateGameObject("Bow_2"));
    // Same name but another object: at the end of the list it must not be found, while in front it
    // must win.
    data.BowPrefabList.push_back(impostor);
    EXPECT_EQ(data.GetBowPrefabByName("Bow_2"), bow);
    data.BowPrefabList.insert(data.BowPrefabList.begin(), impostor);
    EXPECT_EQ(data.GetBowPrefabByName("Bow_2"), impostor.get());
    // A name the list lacks is the asset of that name; a name found nowhere gives nothing, silently.
    ASSERT_NE(data.GetBowPrefabByName("Aim_2003"), nullptr);
    EXPECT_EQ(data.GetBowPrefabByName("Aim_2003")->name(), "Aim_2003");
    EXPECT_EQ(data.GetEquipmentIconByName("Arrow_1004")->name(), "Arrow_1004");
    // "bow_2" differs from a listed name only in its first letter, so the match is case-sensitive.
    for (const char* missing : {"bow_2", "Bow_404", ""}) {
        EXPECT_EQ(data.GetBowPrefabByName(missing), nullptr) << missing;
        EXPECT_EQ(data.GetEffectByName(missing), nullptr) << missing;
        EXPECT_EQ(data.GetEquipmentIconByName(missing), nullptr) << missing;
        EXPECT_EQ(data.GetTargetIconByName(missing), nullptr) << missing;
    }
    // The capture began after Launch, so this covers the lookups alone, failed ones included.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(ClearChild, DestroysOnlyActiveDescendantsAtTheEndOfTheFrame) {
    Scene scene("S");
    GameObject* root = scene.CreateGameObject("Root");
    GameObject* a = scene.CreateGameObject("A", root->transform());
    GameObject* b = scene.CreateGameObject("B", root->transform());
    b->SetActive(false);
    // A Ref turns false once its object is destroyed, whereas the raw pointers would dangle, so
    // the checks after the flush go through these.
    Ref<GameObject> aRef(a), bRef(b), rootRef(root);
    DataManager::ClearChild(root);
    EXPECT_TRUE(aRef);  // still there until the frame ends
    // Ends the frame by hand; this is the point where objects marked for destruction really go.
    scene.FlushDestroyed(0);
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(bRef);
    EXPECT_TRUE(rootRef);
    // B is switched on itself but stands under an inactive root. Surviving shows that ClearChild
    // goes by activity in the hierarchy, not by the object's own flag.
    b->SetActive(true);
    root->SetActive(false);
    DataManager::ClearChild(root);  // an inactive object has no active descendants
    scene.FlushDestroyed(0);
    EXPECT_TRUE(bRef);
}

}  // namespace
}  // namespace qf
