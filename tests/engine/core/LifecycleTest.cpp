/*
 * Drives a Scene frame by frame and checks when component callbacks fire and in what order. Each
 * test builds objects holding Recorder components, which append "name.Event" strings to one static
 * journal, then compares that journal, or a filtered part of it, with an exact expected sequence.
 * RunFrame plays the starts, updates, late updates and destroy flush of one frame, so a callback
 * seen before it was raised directly by the scene or object call. Some tests install the static
 * hook to change the scene from inside a callback.
 */
#include "Recorder.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

using test::Only;
using test::Recorder;
using test::RunFrame;
using Events = std::vector<std::string>;

// The journal, the hook and Time are static and outlive a test, so they are reset around each one.
// TearDown runs before the scene member is destroyed, so a hook that captured the fixture or a
// component is dropped while both still exist.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::ResetJournal();
        Time::Reset();
    }
    void TearDown() override { Recorder::ResetJournal(); }
    Events& journal() { return Recorder::journal; }
    Scene scene{"lifecycle"};
};

// Outside a build, AddComponent itself runs Awake and OnEnable. The second frame adds only Update
// and LateUpdate, which shows that Start runs once.
TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceThenStartBeforeTheFirstUpdate) {
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ((Events{"a.Awake", "a.OnEnable"}), journal());
    RunFrame(scene);
    RunFrame(scene);
    EXPECT_EQ((Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}),
              journal());
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilEveryFieldIsSet) {
    // Between BeginBuild and EndBuild callbacks are held back, so fields can be filled in after
    // AddComponent and still be seen by Awake.
    scene.BeginBuild();
    GameObject* first = scene.CreateGameObject("first");
    auto* r1 = first->AddComponent<Recorder>();
    auto* r2 = first->AddComponent<Recorder>();
    GameObject* second = scene.CreateGameObject("second", first->transform());
    second->AddComponent<Recorder>();
    EXPECT_TRUE(journal().empty());
    r1->label = "one";  // set before Awake, as a scene loader sets serialized fields
    r2->label = "two";
    scene.EndBuild();
    // Awake and OnEnable run as a pair for each component before the next one wakes; it is not all
    // Awakes followed by all OnEnables.
    EXPECT_EQ((Events{"one.Awake", "one.OnEnable", "two.Awake", "two.OnEnable", "second.Awake", "second.OnEnable"}),
              journal());
    journal().clear();
    RunFrame(scene);
    // The frame phases do not interleave: the last Start comes before the first Update, and the
    // last Update before the first LateUpdate.
    EXPECT_EQ((Events{"one.Start", "two.Start", "second.Start", "one.Update", "two.Update", "second.Update",
                      "one.LateUpdate", "two.LateUpdate", "second.LateUpdate"}),
              journal());
}

TEST_F(LifecycleTest, NestedBuildsRunAwakeWhenTheOutermostCloses) {
    scene.BeginBuild();
    scene.CreateGameObject("outer")->AddComponent<Recorder>();
    scene.BeginBuild();
    scene.CreateGameObject("inner")->AddComponent<Recorder>();
    // Closing the inner build only lowers the nesting; even "inner", created within it, stays
    // silent until the outer build closes.
    scene.EndBuild();
    EXPECT_TRUE(journal().empty());
    scene.EndBuild();
    EXPECT_EQ((Events{"outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"}), journal());
}

TEST_F(LifecycleTest, ComponentsAddedToExistingObjectsDuringABuildStillAwake) {
    GameObject* existing = scene.CreateGameObject("existing");
    GameObject* hidden = scene.CreateGameObject("hidden");
    // Deactivated before it gets its component, so the Recorder has not woken when the build
    // begins. Activating it at that point would normally wake it at once, but the open build
    // postpones that to EndBuild.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();
    scene.BeginBuild();
    existing->AddComponent<Recorder>();
    hidden->SetActive(true);
    EXPECT_TRUE(journal().empty());
    scene.EndBuild();
    EXPECT_EQ((Events{"existing.Awake", "existing.OnEnable", "hidden.Awake", "hidden.OnEnable"}), journal());
}

TEST_F(LifecycleTest, ObjectsCreatedInactiveAwakeOnFirstActivation) {
    scene.BeginBuild();
    GameObject* panel = scene.CreateGameObject("panel");
    panel->AddComponent<Recorder>();
    GameObject* child = scene.CreateGameObject("child", panel->transform());
    child->AddComponent<Recorder>();
    // Turned off before EndBuild, so neither object has woken when the build closes. The child is
    // held back only by its parent's state.
    panel->SetActive(false);
    scene.EndBuild();
    RunFrame(scene);
    EXPECT_TRUE(journal().empty());

    panel->SetActive(true);
    EXPECT_EQ((Events{"panel.Awake", "panel.OnEnable", "child.Awake", "child.OnEnable"}), journal());
    journal().clear();
    // Switching off and on before the first frame repeats OnDisable and OnEnable for parent and
    // child but not Awake, and the Start still owed runs just once in the next frame.
    panel->SetActive(false);
    panel->SetActive(true);
    RunFrame(scene);
    EXPECT_EQ((Events{"panel.OnDisable", "child.OnDisable", "panel.OnEnable", "child.OnEnable", "panel.Start",
                      "child.Start", "panel.Update", "child.Update", "panel.LateUpdate", "child.LateUpdate"}),
              journal());
}

TEST_F(LifecycleTest, ComponentsUnderAnInactiveParentWaitForActivation) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->SetActive(false);
    // The child's own active flag is never touched; the inactive parent alone keeps its callbacks
    // back, here without a build.
    GameObject* child = scene.CreateGameObject("child", parent->transform());
    child->AddComponent<Recorder>();
    RunFrame(scene);
    EXPECT_TRUE(journal().empty());
    parent->SetActive(true);
    RunFrame(scene);
    EXPECT_EQ((Events{"child.Awake", "child.OnEnable", "child.Start", "child.Update", "child.LateUpdate"}), journal());
}

TEST_F(LifecycleTest, UpdateRunsOnlyWhileEnabledAndActive) {
    GameObject* go = scene.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    RunFrame(scene);
    EXPECT_EQ(1, r->updates);
    r->SetEnabled(false);
    RunFrame(scene);
    EXPECT_EQ(1, r->updates);
    // Enabling raises OnEnable and deactivating the object raises OnDisable, both before the frame
    // runs, so the update count stays at 1.
    r->SetEnabled(true);
    go->SetActive(false);
    RunFrame(scene);
    EXPECT_EQ(1, r->updates);
    go->SetActive(true);
    RunFrame(scene);
    EXPECT_EQ(2, r->updates);
    EXPECT_EQ((Events{"a.Start"}), Only("a.Start"));
    // The three OnEnable calls come from AddComponent, SetEnabled(true) and SetActive(true); the
    // two OnDisable calls come from SetEnabled(false) and SetActive(false). Start is not repeated
    // by any of them.
    EXPECT_EQ((Events{"a.OnEnable", "a.OnEnable", "a.OnEnable"}), Only("a.OnEnable"));
    EXPECT_EQ((Events{"a.OnDisable", "a.OnDisable"}), Only("a.OnDisable"));
    EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ADisabledComponentAwakesButStartsOnlyWhenEnabled) {
    scene.BeginBuild();
    GameObject* go = scene.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    // Has to happen inside the build: outside one, AddComponent would already have run OnEnable.
    // Awake depends on the object being active, not on the component being enabled.
    r->SetEnabled(false);
    scene.EndBuild();
    RunFrame(scene);
    EXPECT_EQ((Events{"a.Awake"}), journal());

    r->SetEnabled(true);
    EXPECT_EQ((Events{"a.Awake", "a.OnEnable"}), journal());
    RunFrame(scene);
    EXPECT_EQ((Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}), journal());
}

TEST_F(LifecycleTest, StartRunsInCreationOrder) {
    // The names are deliberately not alphabetical, so an order sorted by name would fail.
    for (const char* name : {"c", "a", "b"}) scene.CreateGameObject(name)->AddComponent<Recorder>();
    RunFrame(scene);
    EXPECT_EQ((Events{"c.Start", "a.Start", "b.Start"}), test::OfEvent("Start"));
}

TEST_F(LifecycleTest, AComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject* spawner = scene.CreateGameObject("spawner");
    spawner->AddComponent<Recorder>();
    // Recorder raises its counter before calling the hook, so updates == 1 holds only in the first
    // Update and a single object is spawned. The new component's own events re-enter the hook, but
    // its name does not match.
    Recorder::hook = [this](Recorder& r, std::string_view event) {
        if (r.Name() == "spawner" && event == "Update" && r.updates == 1)
            scene.CreateGameObject("spawned")->AddComponent<Recorder>();
    };
    RunFrame(scene);
    // Awake and OnEnable ran inside the hook, yet the newcomer gets neither Start, Update nor the
    // LateUpdate of the frame that created it.
    EXPECT_EQ((Events{"spawned.Awake", "spawned.OnEnable"}), Only("spawned"));
    RunFrame(scene);
    EXPECT_EQ((Events{"spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawned.Update", "spawned.LateUpdate"}),
              Only("spawned"));
}

TEST_F(LifecycleTest, EnablingAComponentDuringStartWaitsForTheNextFrame) {
    GameObject* go = scene.CreateGameObject("go");
    auto* first = go->AddComponent<Recorder>();
    first->label = "first";
    // The build lets the second component be labelled and disabled before it wakes, so EndBuild
    // gives it Awake without OnEnable.
    scene.BeginBuild();
    auto* second = go->AddComponent<Recorder>();
    second->label = "second";
    second->SetEnabled(false);
    scene.EndBuild();
    Recorder::hook = [second](Recorder& r, std::string_view event) {
        if (r.label == "first" && event == "Start") second->SetEnabled(true);
    };
    RunFrame(scene);
    // OnEnable fires immediately from within the first component's Start, but the running start
    // pass does not pick up the second one, and without Start it gets no Update either.
    EXPECT_EQ((Events{"second.Awake", "second.OnEnable"}), Only("second"));
    RunFrame(scene);
    EXPECT_EQ((Events{"second.Awake", "second.OnEnable", "second.Start", "second.Update", "second.LateUpdate"}),
              Only("second"));
}

TEST_F(LifecycleTest, TemplateScenesRunNoLifecycle) {
    // Passing false gives a scene whose components receive no callbacks, whether from adding,
    // running a frame, toggling or destroying.
    Scene templates("templates", false);
    GameObject* go = templates.CreateGameObject("prefab");
    go->AddComponent<Recorder>();
    RunFrame(templates);
    go->SetActive(false);
    go->SetActive(true);
    templates.DestroyImmediate(go);
    EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace qf
