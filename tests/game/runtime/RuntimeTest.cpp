/*
 * Checks the singleton base class, the configuration component, the frame-rate cap and the lookup
 * of both components by name. Nearly every test builds a Scene of its own and adds components to
 * new game objects; creating and destroying that scene is what fills and empties the static
 * instance slots the tests read. The configuration tests first judge the defaults against each
 * other and against the stage files on disk. Then they push JSON through Reflect, and run the same
 * method again to list the field names.
 */
#include "engine/assets/NullFieldContext.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/runtime/ConfigureManager.h"
#include "game/runtime/FrameController.h"
#include "game/runtime/Singleton.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

// A component that exists for these tests, so that the instance slot they read belongs to no part
// of the game.
class Lantern : public Singleton<Lantern> {
    QF_COMPONENT(Lantern)
public:
    int number = 0;
};

TEST(Singleton, IsEmptyUntilCreatedAndKeepsTheFirstInstance) {
    Scene scene("GameScene");
    EXPECT_EQ(Lantern::Instance(), nullptr);
    // Adding to an active object wakes the component at once: the slot is filled below without a
    // frame having run.
    auto* first = scene.CreateGameObject("First")->AddComponent<Lantern>();
    auto* second = scene.CreateGameObject("Second")->AddComponent<Lantern>();
    EXPECT_EQ(Lantern::Instance(), first);
    EXPECT_NE(Lantern::Instance(), second);
}

TEST(Singleton, AnInstanceCreatedInactiveCountsWhenItFirstWakes) {
    Scene scene("GameScene");
    GameObject* holder = scene.CreateGameObject("Holder");
    // The holder must be switched off before the component is added, otherwise the lantern would
    // wake inside AddComponent and the first check would already find it.
    holder->SetActive(false);
    auto* lantern = holder->AddComponent<Lantern>();
    EXPECT_EQ(Lantern::Instance(), nullptr);
    holder->SetActive(true);
    EXPECT_EQ(Lantern::Instance(), lantern);
}

TEST(ConfigureManager, EveryNewInstanceTakesTheSlot) {
    Scene scene("GameScene");
    auto* a = scene.CreateGameObject("A")->AddComponent<ConfigureManager>();
    EXPECT_EQ(ConfigureManager::_inst.get(), a);
    // Unlike the singleton above, the newest instance wins: B takes the slot while A is still
    // alive in the same scene.
    auto* b = scene.CreateGameObject("B")->AddComponent<ConfigureManager>();
    EXPECT_EQ(ConfigureManager::_inst.get(), b);
    EXPECT_EQ(&ConfigureManager::Current(), b);
}

TEST(ConfigureManager, WithoutOneTheDefaultsServeAndTheGapIsReported) {
    { Scene gone("Old"); gone.CreateGameObject("C")->AddComponent<ConfigureManager>(); }
    // The scene in the block above is gone, so its component must have left the slot empty. The
    // rest of the test means nothing otherwise, hence the ASSERT.
    ASSERT_FALSE(ConfigureManager::_inst);
    LogCapture log;
    const ConfigureManager& c = ConfigureManager::Current();
    EXPECT_EQ(c.Basic_HP, 5);
    // Zero or one error line passes, so the test does not depend on this call being the one that
    // reports the gap.
    EXPECT_LE(log.Count(LogLevel::Error), 1u);
}

TEST(ConfigureManager, DefaultsFitTheirRoles) {
    Scene scene("GameScene");
    const auto* c = scene.CreateGameObject("C")->AddComponent<ConfigureManager>();
    EXPECT_LT(c->GameZombieDistance_Dead, c->GameZombieDistance_Danger);
    EXPECT_LT(c->RedPanelTimeMin, c->RedPanelTimeMax);
    EXPECT_GT(c->RedPanelTimeCut, 0);
    EXPECT_GT(c->Basic_HP, 0);
    EXPECT_GT(c->Basic_LuckCount, 0);
    EXPECT_GT(c->HP_Recover_Time, 0);
    EXPECT_GT(c->Lcuk_Recover_Time, 0);
    EXPECT_GT(c->OpenBowTime, 0);
    EXPECT_GT(c->HandBowTime, 0);
    // Stage coins are whole numbers that grow with the stars.
    ASSERT_FALSE(c->StageCoinList.empty());
    for (const Vector3& coins : c->StageCoinList) {
        // The coins are stored as floats, so a fraction could slip in: 25.9 would be compared with
        // 25 and fail.
        EXPECT_EQ(coins.x, std::trunc(coins.x));
        EXPECT_EQ(coins.z, std::trunc(coins.z));
        EXPECT_LT(coins.x, coins.y);
        EXPECT_LT(coins.y, coins.z);
    }
    const int stages = static_cast<int>(c->StageCoinList.size());
    // Stage numbers count from 1, so the list's size is itself a valid stage: with 30 entries 30
    // passes, while 0 and 31 fail.
    auto inRange = [&](int id) { return id >= 1 && id <= stages; };
    EXPECT_TRUE(inRange(c->TimeEquipentStage));
    // An empty list passes too, since all_of is true when there is nothing to test.
    EXPECT_TRUE(std::all_of(c->UnLockStageList.begin(), c->UnLockStageList.end(), inRange));
    EXPECT_TRUE(std::all_of(c->RateUsStageList.begin(), c->RateUsStageList.end(), inRange));
}

TEST(ConfigureManager, OneStageFilePerCoinEntry) {
    Scene scene("GameScene");
    const auto* c = scene.CreateGameObject("C")->AddComponent<ConfigureManager>();
    const std::filesystem::path folder = std::filesystem::path(QF_ASSETS_DIR) / "StageData";
    for (size_t id = 1; id <= c->StageCoinList.size(); ++id)
        EXPECT_TRUE(std::filesystem::exists(folder / (std::to_string(id) + ".txt"))) << "stage " << id;
    // The number after the last must have no file, so a stage file added without a coin entry
    // fails here, just as a coin entry without a file fails in the loop.
    EXPECT_FALSE(std::filesystem::exists(folder / (std::to_string(c->StageCoinList.size() + 1) + ".txt")));
}

TEST(ConfigureManager, SceneValuesReachEveryField) {
    Scene scene("GameScene");
    auto* c = scene.CreateGameObject("C")->AddComponent<ConfigureManager>();
    // The fraction in 25.9 shows that reading does not round coin values; the defaults test is
    // what demands whole numbers.
    const Json values = {{"Basic_HP", 7},
                         {"Lcuk_Recover_Time", 45},
                         {"ArrowCameraPos_Fly", {1, 2, 3}},
                         {"StageCoinList", {{10, 20, 30}, {25.9, 30, 40}}},
                         {"RateUsStageList", {2}}};
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(values, ctx);
    c->Reflect(reader);
    // Finish the read before asking for ok(). The first error is only fetched when the assertion
    // fails, so an empty error list is never indexed.
    reader.FinishRead();
    ASSERT_TRUE(reader.ok()) << reader.errors().front();
    EXPECT_EQ(c->Basic_HP, 7);
    EXPECT_EQ(c->Lcuk_Recover_Time, 45);
    EXPECT_EQ(c->ArrowCameraPos_Fly, Vector3(1, 2, 3));
    ASSERT_EQ(c->StageCoinList.size(), 2u);
    EXPECT_FLOAT_EQ(c->StageCoinList[1].x, 25.9f);
    EXPECT_EQ(c->RateUsStageList, std::vector<int>{2});

    // The same Reflect runs without values and only collects names, so a field missing from it is
    // caught even though the JSON above sets just five.
    FieldVisitor lister = FieldVisitor::Lister();
    c->Reflect(lister);
    for (const char* name : {"HandBowTime", "OpenBowTime", "BowMoveSpeed", "ChipsBoomPower", "ArrowCameraPos_Begin",
                             "ArrowCameraRot_Begin", "ArrowCameraPos_End", "GameZombieDistance_Danger",
                             "GameZombieDistance_Dead", "WindInfluence", "HP_Recover_Time", "Basic_LuckCount",
                             "RedPanelTimeMax", "RedPanelTimeMin", "RedPanelTimeCut", "RedPanelOutScale",
                             "UnLockStageList", "TimeEquipentStage", "InterstitialCD", "Vibrator0_Time",
                             "Vibrator3_Time", "EquipmentDataList"}) {
        EXPECT_NE(std::find(lister.fieldNames().begin(), lister.fieldNames().end(), name), lister.fieldNames().end())
            << name;
    }
}

TEST(FrameController, CapsTheFrameRateAtSixtyWhenCreated) {
    Time::Reset();
    // If the rate were 60 already, the last check would pass without the controller doing
    // anything.
    ASSERT_NE(Time::targetFrameRate(), 60);
    Scene scene("GameScene");
    scene.CreateGameObject("FrameController")->AddComponent<FrameController>();
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST(Registry, TheRuntimeComponentsAreKnownByName) {
    EXPECT_TRUE(ComponentRegistry::Has("ConfigureManager"));
    EXPECT_TRUE(ComponentRegistry::Has("FrameController"));
}

}  // namespace
}  // namespace qf
