// The authored scenery: the world map templates, the scenery manager's template and the stages
// that use them.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Tree.h"
#include "game/world/WorldManager.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qf::test {
namespace {

// Loads the shipped World_Scenery prefab and checks the authored data against what the code and
// the stages expect of it. Each test gets a fresh copy of the manager, and most walk through its
// map list, calling SetWorldMap and then looking at the placed map's renderers, trees or paths.
// SetWorldMap acts at once, while tints and range marks need a Frame. The asset root is set before
// anything is loaded, and a fatal check in SetUp keeps a test body from running without a manager.
class AuthoredScenery : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(QF_ASSETS_DIR);
        Time::Reset();
        RenderSettings::Reset();
        // Trees draw a random size when copied, so a fixed seed makes each run see the same ones.
        Random::Seed(3);
        GameObject* prefab = Resources::LoadPrefab("World_Scenery");
        ASSERT_NE(prefab, nullptr);
        GameObject* copy = Instantiate(prefab, holder->transform());
        ASSERT_NE(copy, nullptr);
        world = copy->GetComponent<WorldManager>();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override { RenderSettings::Reset(); }

    void Frame(float dt = 1.0f / 60.0f) {
        // The clock moves first so that the updates read this step, and destroyed objects are
        // flushed last, after the updates that may have dropped them.
        Time::BeginFrame(dt);
        scene.RunStarts();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.FlushDestroyed(Time::deltaTime());
    }

    Scene scene{"world"};
    // Made from scene by its initializer, so it must stay declared after it.
    GameObject* holder = scene.CreateGameObject("Scenery");
    WorldManager* world = nullptr;
};

// Map numbers that the stage files name.
std::set<int> StageMaps() {
    // A set, because several stages may name the same map and each number needs checking once.
    std::set<int> maps;
    const std::regex field("StageMap_(\\d+)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_ASSETS_DIR) / "StageData")) {
        std::ifstream in(entry.path());
        std::string line;
        // Only the first line of a stage file is searched; a file without the field there adds
        // nothing.
        std::getline(in, line);
        std::smatch m;
        // The captured digits become the number: StageMap_3 gives 3.
        if (std::regex_search(line, m, field)) maps.insert(std::stoi(m[1]));
    }
    return maps;
}

TEST_F(AuthoredScenery, EveryMapAStageNamesIsInTheList) {
    const std::set<int> maps = StageMaps();
    // With no stage found the loop below would check nothing and the test would pass.
    ASSERT_FALSE(maps.empty());
    EXPECT_GE(world->WorldMapList.size(), 4u);
    for (int m : maps) {
        SCOPED_TRACE("map " + std::to_string(m));
        // Fatal because the next line indexes the list with m - 1: map 8 needs at least eight
        // entries.
        ASSERT_LE(m, static_cast<int>(world->WorldMapList.size()));
        EXPECT_TRUE(world->WorldMapList[m - 1]);
    }
    ASSERT_EQ(world->SkyBoxMaterialList.size(), 4u);
    // Collects addresses, so one material listed under two kinds counts once and the size check at
    // the end fails.
    std::set<const Material*> skies;
    for (const auto& sky : world->SkyBoxMaterialList) {
        ASSERT_TRUE(sky);
        EXPECT_EQ(sky->shaderName().rfind("Skybox/", 0), 0u) << sky->name();
        skies.insert(sky.get());
    }
    EXPECT_EQ(skies.size(), 4u) << "each stage kind has a sky of its own";
}

TEST_F(AuthoredScenery, EachMapIsCheapAndCanTakeTheNightTint) {
    for (size_t n = 1; n <= world->WorldMapList.size(); ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        // A capture for each map, so a logged error is counted against the map that caused it.
        LogCapture log;
        world->SetWorldMap(static_cast<int>(n));
        ASSERT_TRUE(world->NowWorldMap);
        std::vector<MeshRenderer*> meshes;
        world->NowWorldMap->GetComponentsInChildren(meshes, true);
        // A lower and an upper limit: enough meshes to be a place, few enough to stay cheap to
        // draw.
        EXPECT_GT(meshes.size(), 80u) << "a map is more than a floor";
        EXPECT_LE(meshes.size(), 400u);
        std::set<const Material*> materials;
        for (MeshRenderer* r : meshes) {
            // One material per mesh, and it must be set; the fatal checks also protect the reads
            // of materials[0] below.
            ASSERT_EQ(r->materials.size(), 1u) << r->gameObject()->name();
            ASSERT_TRUE(r->materials[0]) << r->gameObject()->name();
            materials.insert(r->materials[0].get());
        }
        EXPECT_LE(materials.size(), 4u) << "maps share a few materials";

        world->SetSkyBox(2);
        // SetSkyBox merely sets the tint; the shader switch and the colours reach the surfaces in
        // this frame.
        Frame();
        EXPECT_NE(world->DeffuseX, nullptr);
        for (MeshRenderer* r : meshes) {
            const Material& m = *r->materials[0];
            // A surface still on the plain shader would mean that the night switch had missed it.
            EXPECT_NE(m.shaderName(), "Mobile/Diffuse") << r->gameObject()->name();
            // The night colour is required of the tintable shader alone, as glowing surfaces are
            // meant to stay bright.
            if (m.shaderName() == "Mobile/DiffuseX") {
                EXPECT_EQ(m.color, WorldManager::kNightColor);
            }
        }
        world->SetSkyBox(1);
        Frame();
        // By day the colour must be white on all meshes, whatever their shader.
        for (MeshRenderer* r : meshes) EXPECT_EQ(r->materials[0]->color, Color::White());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(AuthoredScenery, TheFarmHasTheFarSceneryThatNightHides) {
    world->SetWorldMap(1);
    // The manager hides these two by path on zombie stages, so renaming them in the map would
    // leave them showing at night.
    for (const char* path : {"Zhuangyuan/Sky", "Zhuangyuan/yuanjing(1)"})
        EXPECT_NE(world->NowWorldMap->transform()->Find(path), nullptr) << path;
}

TEST_F(AuthoredScenery, TreesOfOneMapDifferInSize) {
    // The maps with trees: the forest, the castle's cypresses, the beach's palms, the pass's pines.
    for (int n : {3, 6, 7, 8}) {
        SCOPED_TRACE("map " + std::to_string(n));
        world->SetWorldMap(n);
        std::vector<Tree*> trees;
        world->NowWorldMap->GetComponentsInChildren(trees);
        // Enough trees to make the comparison of sizes below mean something.
        ASSERT_GT(trees.size(), 10u);
        std::set<float> sizes;
        for (Tree* t : trees) {
            const float s = t->transform()->localScale().x;
            EXPECT_GE(s, Tree::kMinScale);
            EXPECT_LE(s, Tree::kMaxScale);
            sizes.insert(s);
        }
        // Chance may give two trees the same size, so more than half must differ: 12 trees need at
        // least 7 sizes.
        EXPECT_GT(sizes.size(), trees.size() / 2);
    }
}

// Where targets stand and zombies walk: x within +-9, depth 10 to 130. Paint, paths and kerbs up
// to this height may lie there.
constexpr float kRangeHalfWidth = 9.0f, kRangeNear = 10.0f, kRangeFar = 130.0f, kFlatHeight = 0.25f;

TEST_F(AuthoredScenery, NoMapHasAnythingOnTheRangeThatCouldHideATarget) {
    for (size_t n = 1; n <= world->WorldMapList.size(); ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        world->SetWorldMap(static_cast<int>(n));
        // Every tree at the largest size a copy can grow to.
        std::vector<Tree*> trees;
        world->NowWorldMap->GetComponentsInChildren(trees, true);
        // Tests the worst case, so the result does not hang on the sizes that this seed happened
        // to draw.
        for (Tree* t : trees) t->transform()->SetLocalScale(Vector3(Tree::kMaxScale));
        std::vector<MeshRenderer*> meshes;
        world->NowWorldMap->GetComponentsInChildren(meshes, true);
        for (MeshRenderer* r : meshes) {
            Vector3 lo, hi;
            // Bounds are in world space, so the turn and scale of the parents are already in them.
            ASSERT_TRUE(r->GetWorldBounds(lo, hi)) << r->transform()->Path();
            // The box overlaps the range when both its x and depth spans do. A post at x 8.5 to 11
            // and depth 40 to 42 counts; a wall at x 9 to 12 does not, because 9 < 9 is false.
            const bool onRange = lo.x < kRangeHalfWidth && hi.x > -kRangeHalfWidth && lo.z < kRangeFar &&
                                 hi.z > kRangeNear;
            // Height is judged by the top edge alone: wide ground passes because it is flat, while
            // something hanging over the range fails even with free space below it.
            EXPECT_FALSE(onRange && hi.y > kFlatHeight)
                << r->transform()->Path() << " stands on the range: x " << lo.x << " to " << hi.x << ", depth "
                << lo.z << " to " << hi.z << ", up to " << hi.y;
        }
    }
}

TEST_F(AuthoredScenery, NoMapHasColliders) {
    for (size_t n = 1; n <= world->WorldMapList.size(); ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        world->SetWorldMap(static_cast<int>(n));
        std::vector<Collider*> colliders;
        // Inactive objects are included, so a collider that is switched off is found too.
        world->NowWorldMap->GetComponentsInChildren(colliders, true);
        // The message is evaluated on failure only, when the list has a first element to name.
        EXPECT_TRUE(colliders.empty()) << colliders.front()->transform()->Path();
    }
}

// What makes each map look like itself, and the lights that keep it readable at night.
struct MapLook {
    // Counted from 1, so its template is entry map - 1 of the list.
    int map;
    const char* name;
    // Paths below the map's root, with a slash for each level; renaming an object in a map means
    // changing it here as well.
    std::vector<const char*> parts;
    size_t glows;  // meshes drawn with World_Glow, which the night tint leaves bright
};

TEST_F(AuthoredScenery, EachMapHasItsOwnLookAndItsLightsAtNight) {
    const std::vector<MapLook> looks = {
        {1, "World_Map1", {"Zhuangyuan/Barn", "Zhuangyuan/Windmill", "FenceLeft"}, 0},
        {2, "World_Map2", {"Houses", "Lamps", "Church", "Graveyard"}, 20},
        {3, "World_Map3", {"Stream", "Bridge", "Mountains"}, 0},
        {4, "World_Map4", {"Mounds", "Cabin", "Snowman", "Snowfall"}, 1},
        {5, "World_Map5", {"WallLeft", "WallRight", "Mesas", "Cacti"}, 0},
        {6, "World_Map6", {"Walls/WallLeft", "Walls/WallRight", "Towers", "Banners", "Torches", "Gatehouse",
                           "Gatehouse/Portcullis", "Keep"}, 20},
        {7, "World_Map7", {"Shore/Sand", "Shore/Shallows", "Shore/BayFoamInner", "Pier", "Pier/Hut", "Palms",
                           "BeachHuts", "LifeguardTower", "Headland/Lighthouse", "Boats"}, 6},
        {8, "World_Map8", {"Cliffs/CliffLeft", "Cliffs/CliffRight", "Peaks", "RopeBridge", "Waterfall",
                           "FlagsLeft", "Refuge", "LedgePinesLeft"}, 4},
    };
    // A map added to the list needs a row in this table, or the test stops here.
    ASSERT_EQ(world->WorldMapList.size(), looks.size());
    for (const MapLook& look : looks) {
        SCOPED_TRACE(look.name);
        ASSERT_TRUE(world->WorldMapList[look.map - 1]);
        EXPECT_EQ(world->WorldMapList[look.map - 1]->name(), look.name);
        world->SetWorldMap(look.map);
        for (const char* part : look.parts) EXPECT_NE(world->NowWorldMap->transform()->Find(part), nullptr) << part;
        std::vector<MeshRenderer*> meshes;
        world->NowWorldMap->GetComponentsInChildren(meshes, true);
        size_t glows = 0;
        // Adds 1 for each mesh whose material has that name.
        for (MeshRenderer* r : meshes) glows += r->materials[0]->name() == "World_Glow";
        // The table gives a minimum, so more lights may be added to a map freely, and a 0 asks for
        // none.
        EXPECT_GE(glows, look.glows);
    }
}

TEST_F(AuthoredScenery, TheRangeIsMarkedOnBothSidesOnTheFirstFrame) {
    // The marks are laid out by the manager's first frame; before it the holder cannot be counted
    // on to have them.
    Frame();
    Transform* marks = world->Ga_RangeMarks->transform();
    // Two marks per template also means that each template is named after a distance in use; one
    // with another name would get none and make the count fall short.
    EXPECT_EQ(marks->childCount(), static_cast<int>(2 * world->RangeMarkPrefabList.size()));
    for (const char* name : {"30_Left", "30_Right", "100_Left", "100_Right"}) {
        Transform* mark = marks->Find(name);
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_NE(mark->gameObject()->GetComponentInChildren<SpriteRenderer>(), nullptr) << name;
        // The sign inside stands upright whatever the mark's turn.
        Transform* sign = mark->Find("Sign");
        ASSERT_NE(sign, nullptr);
        // Measured in world space: a dot product of 1 means the sign's up axis points straight up,
        // so the sign's own rotation has to cancel the turn given to the mark.
        EXPECT_NEAR(glm::dot(sign->up(), Vector3(0, 1, 0)), 1.0f, 1e-4f);
        // Facing along depth has to hold too, since a sign could be upright and still be turned
        // sideways.
        EXPECT_NEAR(glm::dot(sign->forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f);
    }
}

TEST_F(AuthoredScenery, TheDeadLineShowsOnZombieStagesOnly) {
    ASSERT_TRUE(world->DeadLine);
    // Hidden in the template itself, before any sky has been chosen.
    EXPECT_FALSE(world->DeadLine->activeSelf());
    world->SetSkyBox(2);
    // Asks for the parents as well: the line must really be visible, not just switched on beneath
    // an inactive object.
    EXPECT_TRUE(world->DeadLine->activeInHierarchy());
    world->SetSkyBox(4);
    EXPECT_FALSE(world->DeadLine->activeSelf());
}

}  // namespace
}  // namespace qf::test
