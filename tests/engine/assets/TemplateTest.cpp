/*
 * Loads JSON prefab templates by name, checks how the references in them resolve, and checks what
 * Instantiate makes of them. The fixture writes five prefab files; each test loads one or builds
 * scene objects in code, usually copies the result, and compares fields, placement and the shared
 * event list. Templates stay in TemplateLibrary's own scene, which runs no lifecycle, so logged
 * events come from copies. The tests that compare the whole event list hold only if that list is
 * empty when they start.
 */
#include "AssetsFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"

namespace qf::test {
namespace {

class TemplateTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The references cross the tree both ways: the root's two fields name Tip, once as an
        // object and once as its Probe, and Tip names the root. Paths begin with the root's own
        // name, so Tip is "Bolt/Tip" and the root is "Bolt".
        assets.Write("prefabs/Bolt.json", R"({
          "name": "Bolt", "layer": 9,
          "transform": {"localPosition": [0, 1, 0], "localScale": [1, 1, 3]},
          "components": [{"type": "Probe", "count": 4, "label": "bolt", "numbers": [5, 6],
                          "target": {"path": "Bolt/Tip"}, "other": {"path": "Bolt/Tip"},
                          "route": [{"at": [1, 2, 3], "wait": 1}]}],
          "children": [{"name": "Tip", "transform": {"localPosition": [0, 0, 1]},
                        "components": [{"type": "Probe", "count": 1, "other": {"path": "Bolt"}}]}]
        })");
        // Has no name, sits in a subfolder and is switched off. Inner is not switched off itself,
        // so only its parent keeps it from waking.
        assets.Write("prefabs/more/Sleeper.json", R"({
          "active": false, "components": [{"type": "Probe", "count": 2}],
          "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]
        })");
        // The template names itself, so the reference is met while Loop is still being loaded.
        // Starting a fresh load for it would never end.
        assets.Write("prefabs/Loop.json", R"({"name": "Loop", "components": [{"type": "Probe", "target": {"prefab": "Loop"}}]})");
        // The text "many" stands where Probe::count needs an integer, which makes the whole load
        // fail.
        assets.Write("prefabs/Broken.json", R"({"name": "Broken", "components": [{"type": "Probe", "count": "many"}]})");
        // "prefab" picks the template and "path" an object inside it; without a path the reference
        // means the template's root.
        assets.Write("prefabs/Quiver.json", R"({"name": "Quiver", "components": [{"type": "Probe", "target": {"prefab": "Bolt"}, "other": {"prefab": "Bolt", "path": "Bolt/Tip"}}]})");
    }
    Scene& active() { return SceneManager::GetActiveScene(); }
};

TEST_F(TemplateTest, LoadsOnceIntoAnInertTemplateScene) {
    GameObject* bolt = Resources::LoadPrefab("Bolt");
    ASSERT_NE(bolt, nullptr);
    // Loading again gives the same pointer, so a template is shared: changing a field on it would
    // show up in later copies.
    EXPECT_EQ(Resources::LoadPrefab("Bolt"), bolt);
    EXPECT_EQ(bolt->scene(), &TemplateLibrary::scene());
    EXPECT_FALSE(bolt->scene()->runsLifecycle());
    EXPECT_EQ(bolt->layer(), 9);
    EXPECT_EQ(bolt->GetComponent<Probe>()->count, 4);
    // Inside a template the references lead to the template's own objects.
    EXPECT_EQ(bolt->GetComponent<Probe>()->target.get(), bolt->transform()->Find("Tip")->gameObject());
    EXPECT_TRUE(Events().empty()) << "templates never wake";
    EXPECT_EQ(TemplateLibrary::NameOf(bolt), "Bolt");
}

// The fallback name is the bare file name, so "more/Sleeper.json" gives "Sleeper" with neither
// folder nor extension.
TEST_F(TemplateTest, NameComesFromTheFileWhenTheTemplateGivesNone) {
    GameObject* sleeper = Resources::LoadPrefab("Sleeper");  // found in a subfolder
    ASSERT_NE(sleeper, nullptr);
    EXPECT_EQ(sleeper->name(), "Sleeper");
}

TEST_F(TemplateTest, MissingOrBrokenTemplatesGiveNullAndAnErrorLine) {
    EXPECT_EQ(Resources::LoadPrefab("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no template named 'Nowhere'", LogLevel::Error));
    // Counted before the failing load, so the equal count afterwards shows that no half-built
    // object stays behind in the template scene.
    const size_t before = TemplateLibrary::scene().objectCount();
    EXPECT_EQ(Resources::LoadPrefab("Broken"), nullptr);
    // The message gives the file and then the path of the bad value: field count of component 0 on
    // the root.
    EXPECT_TRUE(log.Contains("Broken.json: /components/0/count: expected an integer", LogLevel::Error));
    EXPECT_EQ(TemplateLibrary::scene().objectCount(), before);
}

TEST_F(TemplateTest, ATemplateMayReferToItself) {
    GameObject* loop = Resources::LoadPrefab("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetComponent<Probe>()->target.get(), loop);
}

TEST_F(TemplateTest, SceneFilesReferToTemplatesAndToObjectsInsideThem) {
    Scene scene("Main");
    ASSERT_TRUE(SceneLoader::LoadInto(scene, SceneSource::FromText(R"({"objects": [{"name": "Rack",
        "components": [{"type": "Probe", "target": {"prefab": "Bolt"}, "other": {"prefab": "Bolt", "path": "Bolt/Tip"}}]}]})",
                                                                   "rack.json", SceneSource::Kind::Scene)));
    // The scene file is the first to ask for Bolt. Loading it by name afterwards must return that
    // same object, or the pointers compared below would differ.
    GameObject* bolt = Resources::LoadPrefab("Bolt");
    auto* probe = scene.Find("Rack")->GetComponent<Probe>();
    EXPECT_EQ(probe->target.get(), bolt);
    // The file gives only an object path here. As the field is a Ref<Probe>, it resolves to the
    // Probe on that object.
    EXPECT_EQ(probe->other.get(), bolt->transform()->Find("Tip")->gameObject()->GetComponent<Probe>());
}

TEST_F(TemplateTest, InstantiateCopiesTheTreeWithItsFields) {
    GameObject* bolt = Resources::LoadPrefab("Bolt");
    GameObject* copy = Instantiate(bolt);
    ASSERT_NE(copy, nullptr);
    // With no parent given, the copy goes to the active scene and not to the template's scene.
    EXPECT_EQ(copy->scene(), &active());
    EXPECT_EQ(copy->name(), "Bolt");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 1, 3));
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->label, "bolt");
    EXPECT_EQ(p->numbers, (std::vector<int>{5, 6}));
    // Stops the test on a wrong size, because route[0] on an empty vector is undefined.
    ASSERT_EQ(p->route.size(), 1u);
    EXPECT_EQ(p->route[0].at, Vector3(1, 2, 3));
    GameObject* tip = copy->transform()->Find("Tip")->gameObject();
    EXPECT_EQ(tip->transform()->localPosition(), Vector3(0, 0, 1));
    // The original is untouched.
    EXPECT_EQ(bolt->transform()->childCount(), 1);
    EXPECT_EQ(bolt->GetComponent<Probe>()->count, 4);
}

// Covers object to child, component to the child's component, and child back to root. References
// copied unchanged would still point into the template.
TEST_F(TemplateTest, ReferencesInsideTheCopyPointAtTheCopies) {
    GameObject* copy = Instantiate(Resources::LoadPrefab("Bolt"));
    GameObject* tip = copy->transform()->Find("Tip")->gameObject();
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), tip);
    EXPECT_EQ(p->other.get(), tip->GetComponent<Probe>());
    EXPECT_EQ(tip->GetComponent<Probe>()->other.get(), p);
}

TEST_F(TemplateTest, ReferencesOutsideTheCopyAndAssetsStay) {
    auto gold = std::make_shared<Badge>();  // an unnamed asset made in code
    GameObject* outside = active().CreateGameObject("Outside");
    GameObject* original = active().CreateGameObject("Original");
    auto* p = original->AddComponent<Probe>();
    // The referenced object is not below Original, so it has no counterpart in the copy and the
    // reference must stay as it is.
    p->target = Ref<GameObject>(outside);
    p->badge = gold;
    GameObject* quiver = Resources::LoadPrefab("Quiver");

    GameObject* copy = Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Probe>()->target.get(), outside);
    // Assets are shared, not cloned. This one has no name to look it up by, so the pointer itself
    // has to be carried over.
    EXPECT_EQ(copy->GetComponent<Probe>()->badge, gold);

    // A template's references to other templates stay on those templates.
    GameObject* quiverCopy = Instantiate(quiver);
    // Only Quiver's own tree is copied; Bolt is a separate template, so the copy goes on pointing
    // at the shared one.
    EXPECT_EQ(quiverCopy->GetComponent<Probe>()->target.get(), Resources::LoadPrefab("Bolt"));
}

TEST_F(TemplateTest, AwakeRunsAfterEveryFieldOfTheCopyIsSet) {
    GameObject* copy = Instantiate(Resources::LoadPrefab("Bolt"));
    auto* p = copy->GetComponent<Probe>();
    // Probe::Awake records what it sees, and countAtAwake starts at -1, so 4 proves the field was
    // filled in before Awake ran.
    EXPECT_EQ(p->countAtAwake, 4);
    EXPECT_TRUE(p->otherSetAtAwake);
    // Root and Tip refer to each other, so both can pass only if the references of the whole tree
    // are set before the first Awake.
    EXPECT_TRUE(copy->transform()->Find("Tip")->gameObject()->GetComponent<Probe>()->otherSetAtAwake);
    // Each object gets Awake and OnEnable together, parent before child. Start is not among the
    // events right after copying.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake:Bolt", "OnEnable:Bolt", "Awake:Tip", "OnEnable:Tip"}));
}

TEST_F(TemplateTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    GameObject* copy = Instantiate(Resources::LoadPrefab("Sleeper"));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Events().empty());
    // Activating the root wakes the whole tree in the usual order. The copied count of 2 must have
    // survived until this late Awake.
    copy->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake:Sleeper", "OnEnable:Sleeper", "Awake:Inner", "OnEnable:Inner"}));
    EXPECT_EQ(copy->GetComponent<Probe>()->countAtAwake, 2);
}

TEST_F(TemplateTest, PlacementUnderAParent) {
    GameObject* holder = active().CreateGameObject("Holder");
    holder->transform()->SetLocalPosition(Vector3(10, 0, 0));
    holder->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* bolt = Resources::LoadPrefab("Bolt");

    // By default the local pose is kept: (0, 1, 0) under a holder at x = 10 with scale 2 lands at
    // (10, 2, 0) in the world.
    GameObject* local = Instantiate(bolt, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(0, 1, 0));

    // With true the world pose is kept instead. To stay at (0, 1, 0) with z scale 3, the copy
    // needs local position (-5, 0.5, 0) and local z scale 1.5.
    GameObject* world = Instantiate(bolt, holder->transform(), true);
    EXPECT_EQ(world->transform()->parent(), holder->transform());
    const Vector3 p = world->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
    EXPECT_NEAR(world->transform()->lossyScale().z, 3, 1e-5f);

    // Position and rotation are world values even though a parent is given. Read as local values,
    // x = 5 would end up at 10 + 2 * 5 = 20.
    GameObject* placed = Instantiate(bolt, Vector3(5, 6, 7), math::Euler(0, 90, 0), holder->transform());
    EXPECT_NEAR(placed->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(placed->transform()->position().z, 7, 1e-4f);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 90, 1e-3f);
}

TEST_F(TemplateTest, CopiesOfSceneObjectsKeepTheirWorldPoseAndMayGoUnderThemselves) {
    GameObject* parent = active().CreateGameObject("Parent");
    parent->transform()->SetLocalPosition(Vector3(0, 0, 4));
    GameObject* child = active().CreateGameObject("Child", parent->transform());
    child->transform()->SetLocalPosition(Vector3(1, 0, 0));
    // Child's world position is (0, 0, 4) + (1, 0, 0) = (1, 0, 4). A copy without a parent takes
    // that, not the local (1, 0, 0).
    GameObject* copy = Instantiate(child);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 0, 4));

    // The new parent is the object being copied. If the copy were attached before the children
    // were gathered, it would contain itself; instead it holds one child, and Parent ends up with
    // Child and the copy.
    GameObject* nested = Instantiate(parent, parent->transform());
    EXPECT_EQ(nested->transform()->childCount(), 1) << "the copy holds the original's one child only";
    EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(TemplateTest, InstantiatingAComponentGivesTheCopysComponent) {
    GameObject* original = active().CreateGameObject("Twin");
    original->AddComponent<Probe>()->count = 1;
    // Two components of one type, so returning the first Probe found on the copy would give count
    // 1 instead of 2.
    auto* second = original->AddComponent<Probe>();
    second->count = 2;
    Probe* copy = Instantiate(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->count, 2);
    // The cast gives the null a component type, from which the template argument can be deduced.
    EXPECT_EQ(Instantiate(static_cast<Probe*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: the original object is null", LogLevel::Error));
}

TEST_F(TemplateTest, ClearDropsTemplates) {
    // A Ref turns false once its object is gone. A raw pointer from LoadPrefab gives no such sign
    // and must not be used after Clear.
    Ref<GameObject> bolt(Resources::LoadPrefab("Bolt"));
    ASSERT_TRUE(bolt);
    Resources::Clear();
    EXPECT_FALSE(bolt);
    EXPECT_NE(Resources::LoadPrefab("Bolt"), nullptr);
}

}  // namespace
}  // namespace qf::test
