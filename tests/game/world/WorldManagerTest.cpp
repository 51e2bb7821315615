// The scenery manager on a small scene of its own: maps and skies made in code, a frame that runs
// the component lifecycle.
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/world/Tree.h"
#include "game/world/WorldManager.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace qf::test {
namespace {

// Checks how the scenery manager shows one map at a time, picks a sky and tint for the stage kind,
// brightens a cleared zombie stage and lays out range marks. Map templates live in a scene of
// their own, and the manager places copies of them under its object in the running scene.
// SetWorldMap and SetSkyBox act at once, but surfaces take the tint in the next Frame, so tests
// call Frame before they look at materials. The match, data and panel singletons are raw static
// pointers, set by the tests that need them and cleared before the scene goes away.
constexpr Color kNight = WorldManager::kNightColor;

// Compares channel by channel with a small tolerance, because tints reached in steps of time carry
// float rounding.
void ExpectColor(const Color& expected, const Color& actual) {
    EXPECT_NEAR(expected.r, actual.r, 1e-5f);
    EXPECT_NEAR(expected.g, actual.g, 1e-5f);
    EXPECT_NEAR(expected.b, actual.b, 1e-5f);
    EXPECT_NEAR(expected.a, actual.a, 1e-5f);
}

class WorldScenery : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and the render settings are global, so values from an earlier test would otherwise
        // reach this one.
        Time::Reset();
        RenderSettings::Reset();
        GameObject* root = scene.CreateGameObject("WorldManager");
        deadLine = scene.CreateGameObject("DeadLine", root->transform());
        marks = scene.CreateGameObject("RangeMarks", root->transform());
        world = root->AddComponent<WorldManager>();
        world->DeadLine = deadLine;
        world->Ga_RangeMarks = marks;
        for (int kind = 1; kind <= 4; ++kind) {
            auto sky = Material::Create("Skybox/Gradient");
            sky->SetName("Sky" + std::to_string(kind));
            // Kind numbers start at 1 while the list starts at 0: kind 2 uses entry 1, named Sky2.
            world->SkyBoxMaterialList.push_back(sky);
        }
    }
    void TearDown() override { RenderSettings::Reset(); }

    // Runs one frame in a fixed order: the clock first, so that updates see this dt, then starts,
    // updates and late updates, and last the removal of destroyed objects. With the default step,
    // 60 calls make one second.
    void Frame(float dt = 1.0f / 60.0f) {
        Time::BeginFrame(dt);
        scene.RunStarts();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.FlushDestroyed(Time::deltaTime());
    }

    // A map template with one surface per material: a shared one of the given shader.
    GameObject* Map(const std::string& name) {
        GameObject* map = templates.CreateGameObject(name);
        world->WorldMapList.push_back(map);
        return map;
    }
    // Returns the material itself, not a copy. The placed map shares it with the template, so a
    // test can watch the tint arrive through this pointer without looking up the placed renderer.
    std::shared_ptr<Material> Surface(GameObject* map, const std::string& name, const char* shader) {
        GameObject* go = templates.CreateGameObject(name, map->transform());
        auto m = Material::Create(shader);
        m->SetName(name);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        return m;
    }
    int MapsInPlace() const {
        int n = 0;
        // The manager's other children, DeadLine and RangeMarks, sit beside the map, so maps are
        // told apart by the start of their name.
        for (Transform* child : world->transform()->children())
            if (child->gameObject()->name().rfind("Map", 0) == 0) ++n;
        return n;
    }

    // Frame runs the other scene alone, so templates get no updates. Members are destroyed in
    // reverse order, so the copies in scene go before the templates they were made from.
    Scene templates{"templates", false};
    Scene scene{"world"};
    WorldManager* world = nullptr;
    GameObject* deadLine = nullptr;
    GameObject* marks = nullptr;
};

TEST_F(WorldScenery, AMapNumberShowsThatMapAloneAndTheSameNumberKeepsIt) {
    Map("Map1");
    Map("Map2");
    world->SetWorldMap(2);
    ASSERT_TRUE(world->NowWorldMap);
    GameObject* shown = world->NowWorldMap.get();
    EXPECT_EQ(shown->name(), "Map2");
    EXPECT_EQ(shown->transform()->parent(), world->transform());
    EXPECT_EQ(world->NowWorldMapID, 2);

    world->SetWorldMap(2);
    // The same pointer shows that the map was kept and not built anew.
    EXPECT_EQ(world->NowWorldMap.get(), shown);
    EXPECT_EQ(MapsInPlace(), 1);

    world->SetWorldMap(1);
    EXPECT_EQ(world->NowWorldMap->name(), "Map1");
    // No frame has run since the change, so the old map must leave the manager within SetWorldMap
    // itself and not at the next flush.
    EXPECT_EQ(MapsInPlace(), 1);
}

TEST_F(WorldScenery, AMapIsPlacedAtTheOriginWhateverItsTemplateSays) {
    GameObject* map = Map("Map1");
    map->transform()->SetLocalPosition({3, 4, 5});
    map->transform()->SetLocalScale({2, 2, 2});
    map->transform()->SetLocalEulerAngles({0, 90, 0});
    // Moving the manager tells local from world placement: the map's local position is zero, yet
    // it ends up at depth 10 with its parent.
    world->transform()->SetPosition({0, 0, 10});
    world->SetWorldMap(1);
    Transform* t = world->NowWorldMap->transform();
    EXPECT_EQ(t->localPosition(), Vector3(0));
    EXPECT_EQ(t->localScale(), Vector3(1));
    EXPECT_NEAR(t->localRotation().w, 1.0f, 1e-6f);
    EXPECT_EQ(t->position(), Vector3(0, 0, 10));
}

TEST_F(WorldScenery, AMissingMapNumberIsReportedAndShowsNoScenery) {
    Map("Map1");
    world->SetWorldMap(1);
    // Created after the valid call, so the capture covers the failing one.
    LogCapture log;
    world->SetWorldMap(7);
    EXPECT_TRUE(log.Contains("there is no world map 7", LogLevel::Error));
    EXPECT_FALSE(world->NowWorldMap);
    EXPECT_EQ(MapsInPlace(), 0);
    // The requested number is stored even though no map could be shown for it.
    EXPECT_EQ(world->NowWorldMapID, 7);
}

struct SkyCase {
    // The stage kind, counted from 1.
    int kind;
    // The tint that WorldColor must hold right after SetSkyBox.
    Color tint;
    // Whether the dead line is expected to be switched on.
    bool deadLine;
};

class SkyPerKind : public WorldScenery, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(SkyPerKind, TheSkyTintAndDeadLineFollowTheStageKind) {
    const SkyCase c = GetParam();
    // Red is the tint of no kind, so a kind that failed to set its tint would show up.
    world->WorldColor = Color::Red();
    world->SetSkyBox(c.kind);
    // Fatal, since the tint of this material is read through the pointer further down.
    ASSERT_TRUE(RenderSettings::skybox);
    EXPECT_EQ(RenderSettings::skybox, world->SkyBoxMaterialList[c.kind - 1]);
    ExpectColor(c.tint, world->WorldColor);
    EXPECT_EQ(deadLine->activeSelf(), c.deadLine);
    ExpectColor(WorldManager::kSkyColor, world->SkyBoxColor);
    ExpectColor(WorldManager::kSkyColor, RenderSettings::skybox->tintColor);
    // BasicWorldColor equals the tint after a frame has applied it. Setting a sky puts it back to
    // Clear, which matches no kind's tint, so the next frame has a change to apply.
    ExpectColor(Color::Clear(), world->BasicWorldColor);
}

// Kind 2 is the one with the night tint and the dead line; the other three stay white without it.
// The lambda names the runs Kind1 to Kind4, so that a failure names its kind.
INSTANTIATE_TEST_SUITE_P(Kinds, SkyPerKind,
                         ::testing::Values(SkyCase{1, Color::White(), false}, SkyCase{2, kNight, true},
                                           SkyCase{3, Color::White(), false}, SkyCase{4, Color::White(), false}),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(WorldScenery, AnUnknownKindKeepsTheTintAndReportsTheMissingSky) {
    // A valid kind comes first, so that there is a sky for the failing call to leave in place.
    world->SetSkyBox(1);
    world->WorldColor = Color::Red();
    LogCapture log;
    world->SetSkyBox(9);
    EXPECT_TRUE(log.Contains("there is no sky 9", LogLevel::Error));
    EXPECT_EQ(RenderSettings::skybox, world->SkyBoxMaterialList[0]);
    ExpectColor(Color::Red(), world->WorldColor);
    EXPECT_FALSE(deadLine->activeSelf());
}

TEST_F(WorldScenery, NightSwitchesPlainDiffuseToTheTintableShaderAndDayTurnsItWhiteAgain) {
    GameObject* map = Map("Map1");
    // The manager picks up the tintable shader from a surface that already uses it, so this one
    // lets the barn switch as well.
    auto tintable = Surface(map, "Ground", "Mobile/DiffuseX");
    auto plain = Surface(map, "Barn", "Mobile/Diffuse");
    auto glow = Surface(map, "Glow", "Particles/Alpha Blended");
    auto lit = Surface(map, "Fence", "Standard");
    GameObject* sign = templates.CreateGameObject("Sign", map->transform());
    sign->AddComponent<SpriteRenderer>();
    world->SetWorldMap(1);

    world->SetSkyBox(2);
    EXPECT_EQ(plain->shaderName(), "Mobile/Diffuse");  // nothing happens before the next frame
    Frame();
    EXPECT_EQ(world->DeffuseX, tintable->shader());
    EXPECT_EQ(plain->shaderName(), "Mobile/DiffuseX");
    EXPECT_EQ(lit->shaderName(), "Standard");
    EXPECT_EQ(glow->shaderName(), "Particles/Alpha Blended");
    // All four materials take the colour, including the two whose shader stays as it was.
    for (const auto& m : {tintable, plain, glow, lit}) ExpectColor(kNight, m->color);
    ExpectColor({kNight.r * 0.5f, kNight.g * 0.5f, kNight.b * 0.5f, 0.5f}, glow->tintColor);
    // A sprite's colour is held by its component, so it is read from the placed copy; the
    // materials above are shared with the template and can be checked there.
    ExpectColor(kNight, world->NowWorldMap->transform()->Find("Sign")->gameObject()->GetComponent<SpriteRenderer>()->color);
    ExpectColor(kNight, world->BasicWorldColor);

    world->SetSkyBox(1);
    Frame();
    for (const auto& m : {tintable, plain, glow, lit}) ExpectColor(Color::White(), m->color);
    EXPECT_EQ(plain->shaderName(), "Mobile/DiffuseX");  // white through the tintable shader looks the same
}

TEST_F(WorldScenery, PlainDiffuseStaysWhileNoTintableShaderHasBeenSeen) {
    GameObject* map = Map("Map1");
    auto plain = Surface(map, "Barn", "Mobile/Diffuse");
    world->SetWorldMap(1);
    world->SetSkyBox(2);
    Frame();
    // No surface on this map uses Mobile/DiffuseX, so there is no shader to switch to, and the
    // barn gets the colour alone.
    EXPECT_EQ(world->DeffuseX, nullptr);
    EXPECT_EQ(plain->shaderName(), "Mobile/Diffuse");
    ExpectColor(kNight, plain->color);
}

TEST_F(WorldScenery, TheTintIsAppliedOnlyWhenItChanges) {
    GameObject* map = Map("Map1");
    auto ground = Surface(map, "Ground", "Mobile/DiffuseX");
    world->SetWorldMap(1);
    world->SetSkyBox(1);
    // This frame applies the white of kind 1; without it the green below would be overwritten by
    // that pending tint.
    Frame();
    ground->color = Color::Green();  // a later change by someone else stays until the tint changes
    Frame();
    ExpectColor(Color::Green(), ground->color);
    world->WorldColor = Color::Blue();
    Frame();
    ExpectColor(Color::Blue(), ground->color);
}

TEST_F(WorldScenery, TargetsAreTintedButTheirRedSurfacesTurnGrey) {
    GameObject* data = scene.CreateGameObject("DataManager");
    data->SetActive(false);  // its first frame would build the stage store; only its target parent is used
    auto* owner = data->AddComponent<DataManager>();
    GameObject* parent = scene.CreateGameObject("TargetParent");
    owner->TargetParent = parent;
    // The manager finds the targets through this static pointer and its TargetParent.
    DataManager::_inst = owner;
    GameObject* target = scene.CreateGameObject("Target_7", parent->transform());
    auto* board = scene.CreateGameObject("Board", target->transform())->AddComponent<MeshRenderer>();
    // Board and Red are built alike and neither has a material. The object's name is what sets
    // them apart: Red turns to plain grey while Board takes the night tint.
    auto* red = scene.CreateGameObject("Red", target->transform())->AddComponent<MeshRenderer>();
    auto shared = Material::Create("Mobile/Diffuse");
    auto* skinned = scene.CreateGameObject("Body", target->transform())->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMaterial(shared);
    GameObject* map = Map("Map1");
    // Supplies the tintable shader, which the target's shared material is expected to switch to
    // below.
    Surface(map, "Ground", "Mobile/DiffuseX");
    world->SetWorldMap(1);

    world->SetSkyBox(2);
    Frame();
    ExpectColor(kNight, board->sharedMaterial()->color);  // a surface without a material got its own
    ExpectColor({0.5f, 0.5f, 0.5f, 1.0f}, red->sharedMaterial()->color);
    EXPECT_EQ(shared->shaderName(), "Mobile/DiffuseX");
    ExpectColor(kNight, shared->color);
    // The pointer is static and would outlive the object it points to, which belongs to this
    // test's scene.
    DataManager::_inst = nullptr;
}

// The match controller as far as the scenery reads it: the stage being played and the zombie state.
class WorldInMatch : public WorldScenery {
protected:
    void SetUp() override {
        WorldScenery::SetUp();
        GameObject* host = scene.CreateGameObject("GameManager");
        host->SetActive(false);  // its first frame would start the music and the fighters; not needed here
        gm = host->AddComponent<GameManager>();
        GameManager::_inst = gm;
        // Added first so that it is map 1, the farm whose far scenery is hidden by path; the
        // object names must match those paths exactly.
        GameObject* farm = Map("Map1");
        GameObject* zhuangyuan = templates.CreateGameObject("Zhuangyuan", farm->transform());
        templates.CreateGameObject("Sky", zhuangyuan->transform());
        templates.CreateGameObject("yuanjing(1)", zhuangyuan->transform());
        ground = Surface(farm, "Ground", "Mobile/DiffuseX");
        Map("Map2");
    }
    // Clears the static pointers while the scene still exists, so the next test does not find a
    // match or panel that has been destroyed.
    void TearDown() override {
        GameManager::_inst = nullptr;
        UIPVEFightPanel::_inst = nullptr;
        WorldScenery::TearDown();
    }
    // Begins a stage in the order the scenery needs: the stage data and zombie state first, since
    // the manager reads them, then map and sky, and one frame to apply the tint. It can be called
    // again in the same test to move on to another stage.
    void Start(int map, int kind) {
        StageData stage;
        stage.StageID = 9;
        stage.StageMap = map;
        stage.StageType = kind;
        gm->NowStageData = stage;
        gm->gameZombieState = GameZombieState::Begin;
        world->SetWorldMap(map);
        world->SetSkyBox(kind);
        Frame();
    }
    // Far scenery is hidden by its scale and not by switching it off: 0 means hidden and 1 shown,
    // and one axis is enough to tell.
    float FarScale(const char* path) const {
        return world->NowWorldMap->transform()->Find(path)->localScale().x;
    }

    GameManager* gm = nullptr;
    std::shared_ptr<Material> ground;
};

TEST_F(WorldInMatch, AClearedZombieStageBrightensToDawnGreyAndAWhiteSkyThenStays) {
    Start(1, 2);
    ExpectColor(kNight, ground->color);
    Frame();
    ExpectColor(kNight, world->WorldColor);  // no dawn while zombies stand

    gm->gameZombieState = GameZombieState::Clear;
    // A quarter second moves the tint by 0.25 * 0.2 = 0.05 and the sky by 0.25 * 0.5 = 0.125, from
    // 0.5 to 0.625.
    Frame(0.25f);
    EXPECT_NEAR(world->WorldColor.r, kNight.r + 0.05f, 1e-5f);  // 0.2 a second
    EXPECT_NEAR(world->WorldColor.b, kNight.b - 0.05f, 1e-5f);  // blue comes down to the grey
    EXPECT_NEAR(world->SkyBoxColor.r, 0.625f, 1e-5f);           // 0.5 a second
    EXPECT_NEAR(RenderSettings::skybox->tintColor.g, 0.625f, 1e-5f);
    // Four seconds: the sky needs 0.75 more to reach white, and the tint can move by up to 0.8 per
    // channel, so both have arrived by the end.
    for (int i = 0; i < 240; ++i) Frame();
    ExpectColor(WorldManager::kDawnColor, world->WorldColor);
    ExpectColor(Color::White(), world->SkyBoxColor);
    ExpectColor(Color::White(), RenderSettings::skybox->tintColor);
    ExpectColor(WorldManager::kDawnColor, ground->color);  // the changed tint was applied
    // One more frame shows that the tint rests at its goal and does not run past it.
    Frame();
    ExpectColor(WorldManager::kDawnColor, world->WorldColor);
}

TEST_F(WorldInMatch, ThePausedMatchHoldsTheDawn) {
    GameObject* hud = scene.CreateGameObject("UIPVEFightPanel");
    // Kept inactive, as the test needs the TimePause flag and not the panel's own behaviour.
    hud->SetActive(false);
    UIPVEFightPanel::_inst = hud->AddComponent<UIPVEFightPanel>();
    UIPVEFightPanel::_inst->TimePause = true;
    Start(2, 2);
    gm->gameZombieState = GameZombieState::Clear;
    for (int i = 0; i < 60; ++i) Frame();
    ExpectColor(kNight, world->WorldColor);
    UIPVEFightPanel::_inst->TimePause = false;
    // The tint moves by a single step from full night, so the paused second is not made up for
    // afterwards.
    Frame(0.25f);
    EXPECT_NEAR(world->WorldColor.r, kNight.r + 0.05f, 1e-5f);
}

TEST_F(WorldInMatch, TheFarmHidesItsSkyAndFarHillsOnZombieStagesOnly) {
    Start(1, 2);
    EXPECT_EQ(FarScale("Zhuangyuan/Sky"), 0.0f);
    EXPECT_EQ(FarScale("Zhuangyuan/yuanjing(1)"), 0.0f);
    // Map 1 is already shown, and the same number keeps the placed map, so the hidden parts must
    // be scaled back up on the very same objects.
    Start(1, 3);
    EXPECT_EQ(FarScale("Zhuangyuan/Sky"), 1.0f);
    EXPECT_EQ(FarScale("Zhuangyuan/yuanjing(1)"), 1.0f);
}

TEST_F(WorldInMatch, AZombieStageThenAnArrowStageTurnsTheNightBackToDayAndHidesTheDeadLine) {
    Start(1, 2);
    EXPECT_TRUE(deadLine->activeSelf());
    gm->gameZombieState = GameZombieState::Clear;
    // Half a second leaves the dawn midway, with the sky at about 0.75, so the next stage starts
    // from neither night nor finished dawn.
    for (int i = 0; i < 30; ++i) Frame();
    Start(1, 1);
    // A second frame after the start makes sure that no leftover dawn step changes the day tint.
    Frame();
    ExpectColor(Color::White(), world->WorldColor);
    ExpectColor(Color::White(), ground->color);
    EXPECT_FALSE(deadLine->activeSelf());
    ExpectColor(WorldManager::kSkyColor, RenderSettings::skybox->tintColor);
}

TEST_F(WorldScenery, ClearChildRemovesEveryDescendantAtOnceButNotTheHolder) {
    GameObject* a = scene.CreateGameObject("a", marks->transform());
    // One grandchild and one inactive child cover the two cases that a loop over active direct
    // children would miss.
    scene.CreateGameObject("b", a->transform());
    scene.CreateGameObject("c", marks->transform())->SetActive(false);
    WorldManager::ClearChild(marks);
    // Checked without a frame in between: the children must be gone when the call returns, or
    // marks laid out right after it would mix with old ones.
    EXPECT_EQ(marks->transform()->childCount(), 0);
    EXPECT_FALSE(marks->isDestroying());
    EXPECT_EQ(scene.Find("WorldManager/RangeMarks"), marks);
}

TEST_F(WorldScenery, OnlyDistancesWithATemplateGetMarksOnBothSides) {
    // 30 and 100 are distances that get marks, 25 and 300 are not. The list is out of order to
    // show that the marks follow the distance and not the list.
    for (const char* name : {"100", "30", "25", "300"}) {
        GameObject* mark = templates.CreateGameObject(name);
        templates.CreateGameObject("Board", mark->transform());
        world->RangeMarkPrefabList.push_back(mark);
    }
    // A leftover mark, which must be missing from the names below because the layout clears the
    // holder first.
    scene.CreateGameObject("old", marks->transform());
    world->CreateRangeMark();

    std::vector<std::string> names;
    for (Transform* t : marks->transform()->children()) names.push_back(t->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"30_Left", "30_Right", "100_Left", "100_Right"}));
    Transform* left = marks->transform()->Find("100_Left");
    // The template's name gives the depth: 100 becomes z 100, with the two sides 7.5 left and
    // right of the middle and half a unit up.
    EXPECT_EQ(left->localPosition(), Vector3(-7.5f, 0.5f, 100.0f));
    EXPECT_EQ(marks->transform()->Find("30_Right")->localPosition(), Vector3(7.5f, 0.5f, 30.0f));
    const Vector3 e = left->localEulerAngles();
    // Angles read back as positive values, so a turn of -90 about x shows as 270.
    EXPECT_NEAR(e.x, 270.0f, 1e-3f);
    EXPECT_NEAR(e.y, 180.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    // The board inside the template comes along with the copy.
    EXPECT_EQ(left->childCount(), 1);
}

TEST_F(WorldScenery, TheFirstFrameLaysOutTheMarks) {
    world->RangeMarkPrefabList.push_back(templates.CreateGameObject("40"));
    // Nothing calls CreateRangeMark here; the manager does so itself in its first frame, giving a
    // left and a right mark for the one template.
    Frame();
    EXPECT_EQ(marks->transform()->childCount(), 2);
}

TEST(WorldTrees, EachCopyTakesItsOwnSizeFromTheRangeAndASeedRepeatsThem) {
    Scene templates{"templates", false};
    Scene scene{"trees"};
    GameObject* wood = scene.CreateGameObject("Wood");
    GameObject* tree = templates.CreateGameObject("Tree");
    tree->AddComponent<Tree>();
    auto grow = [&](uint64_t seed) {
        // Seeding before each batch makes the sizes depend on the seed alone and not on draws made
        // earlier.
        Random::Seed(seed);
        std::vector<float> sizes;
        for (int i = 0; i < 200; ++i) {
            GameObject* copy = Instantiate(tree, wood->transform());
            // The scale is read right after copying, with no frame run, so a tree must take its
            // size while it is being instantiated.
            const Vector3 s = copy->transform()->localScale();
            // The three axes share one factor, so a tree grows without being stretched.
            EXPECT_FLOAT_EQ(s.x, s.y);
            EXPECT_FLOAT_EQ(s.x, s.z);
            EXPECT_GE(s.x, Tree::kMinScale);
            EXPECT_LE(s.x, Tree::kMaxScale);
            sizes.push_back(s.x);
        }
        return sizes;
    };
    const auto first = grow(11);
    EXPECT_EQ(first, grow(11));
    EXPECT_NE(first, grow(12));
    // Some equal sizes among 200 draws are tolerated, but one size for all copies or a handful of
    // steps would fail.
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 150u);
    // The template keeps scale 1, so the random size lands on the copy alone.
    EXPECT_EQ(tree->transform()->localScale(), Vector3(1));
}

}  // namespace
}  // namespace qf::test
