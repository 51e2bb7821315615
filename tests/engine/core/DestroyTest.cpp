/*
 * These tests check when objects and components die, what dies with them, and what handles say
 * afterwards. A Recorder component writes each lifecycle event to a static journal as "name.Event"
 * and calls a static hook, through which a test destroys things in the middle of a callback. Ref
 * handles show whether a target is still alive, while the journal shows which callbacks ran and
 * how often. Deferred Destroy needs a FlushDestroyed, by hand or through RunFrame;
 * DestroyImmediate needs none.
 */
#include "Recorder.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

using test::Only;
using test::Recorder;
using test::RunFrame;
using Events = std::vector<std::string>;

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and shared by all tests. The fixture's scene dies only after
        // TearDown, so events from its destruction can land after that reset; this one clears
        // them.
        Recorder::ResetJournal();
        Time::Reset();
    }
    void TearDown() override { Recorder::ResetJournal(); }
    Events& journal() { return Recorder::journal; }
    // Without a parent the object becomes a root of the scene. On an active object Awake and
    // OnEnable run within this call, before any frame.
    GameObject* Spawn(const char* name, GameObject* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent ? parent->transform() : nullptr);
        go->AddComponent<Recorder>();
        return go;
    }
    Scene scene{"destroy"};
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* go = Spawn("doomed");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->GetComponent<Recorder>());
    // A complete frame first gets the start-up events out of the way, so that after the clear
    // below the journal holds only the frame of the destruction.
    RunFrame(scene);
    Recorder::hook = [](Recorder& r, std::string_view event) {
        if (event == "Update") Destroy(r.gameObject());
    };
    journal().clear();
    // The frame is stepped by hand, because the state between Update and the flush is what this
    // test looks at.
    Time::BeginFrame(1.0f / 60.0f);
    scene.RunStarts();
    scene.RunUpdate();
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_TRUE(ref->isDestroying());
    scene.RunLateUpdate();
    scene.FlushDestroyed(Time::deltaTime());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(nullptr, ref.get());
    // LateUpdate still runs for an object marked in Update; OnDisable and OnDestroy wait for the
    // flush.
    EXPECT_EQ((Events{"doomed.Update", "doomed.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}), journal());
    EXPECT_EQ(nullptr, scene.Find("doomed"));
    EXPECT_EQ(0u, scene.objectCount());
}

TEST_F(DestroyTest, DestroyImmediateTakesEffectAtOnce) {
    GameObject* go = Spawn("gone");
    Ref<GameObject> ref(go);
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    // No Start appears, since no frame ran between creation and destruction.
    EXPECT_EQ((Events{"gone.Awake", "gone.OnEnable", "gone.OnDisable", "gone.OnDestroy"}), journal());
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(DestroyTest, DestroyingAnObjectDestroysItsChildren) {
    GameObject* root = Spawn("root");
    GameObject* child = Spawn("child", root);
    GameObject* grandchild = Spawn("grandchild", child);
    GameObject* sibling = Spawn("sibling");
    Ref<GameObject> c(child), g(grandchild), s(sibling);
    Destroy(root);
    RunFrame(scene);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_TRUE(s);
    // Exactly one OnDestroy each: being reached through the parent must not destroy an object
    // twice.
    for (const char* name : {"root", "child", "grandchild"})
        EXPECT_EQ((Events{std::string(name) + ".OnDestroy"}), Only(std::string(name) + ".OnDestroy"));
    EXPECT_TRUE(Only("sibling.OnDestroy").empty());
    EXPECT_EQ(1u, scene.objectCount());
}

TEST_F(DestroyTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject* root = Spawn("root");
    GameObject* a = Spawn("a", root);
    Spawn("b", root);
    DestroyImmediate(a);
    // An assertion that stops the test, because GetChild(0) below needs a child to be there.
    ASSERT_EQ(1, root->transform()->childCount());
    EXPECT_EQ("b", root->transform()->GetChild(0)->gameObject()->name());
}

TEST_F(DestroyTest, DestroyWithADelayCountsGameTime) {
    GameObject* go = Spawn("timed");
    Ref<GameObject> ref(go);
    Destroy(go, 1.0f);
    // Nine frames make 0.9 s of game time, short of the 1.0 s delay. The twenty frames at time
    // scale 0 add nothing, though 2 s of real time pass, and the last frame brings the total to
    // 1.0 s.
    for (int i = 0; i < 9; ++i) RunFrame(scene, 0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);  // game time stands still
    for (int i = 0; i < 20; ++i) RunFrame(scene, 0.1f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    RunFrame(scene, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingAComponentRemovesOnlyIt) {
    GameObject* go = Spawn("host");
    Ref<Recorder> comp(go->GetComponent<Recorder>());
    Destroy(comp.get());
    // Destroying a component is deferred just like destroying an object, so the handle holds until
    // the frame has run.
    EXPECT_TRUE(comp);
    RunFrame(scene);
    EXPECT_FALSE(comp);
    EXPECT_EQ(nullptr, go->GetComponent<Recorder>());
    EXPECT_EQ(1u, go->components().size());  // the Transform stays
    Destroy(go->transform());                 // a Transform cannot be removed on its own
    DestroyImmediate(go->transform());
    RunFrame(scene);
    EXPECT_NE(nullptr, go->transform());
}

TEST_F(DestroyTest, DestroyFromOnDestroyIsFlushedInTheSamePass) {
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    Ref<GameObject> rb(b);
    Recorder::hook = [b](Recorder& r, std::string_view event) {
        if (r.Name() == "a" && event == "OnDestroy") Destroy(b);
    };
    Destroy(a);
    // A single direct flush instead of a frame: b is queued while a is being destroyed, so the
    // flush has to go on until its queue is empty rather than walk a list fixed at the start.
    scene.FlushDestroyed(0.0f);
    EXPECT_FALSE(rb);
}

TEST_F(DestroyTest, OnDestroyMayDestroyOtherObjectsImmediately) {
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    Ref<GameObject> ra(a), rb(b);
    Recorder::hook = [b](Recorder& r, std::string_view event) {
        // Destroys a second root while the first is still inside its own destruction, so the
        // scene's bookkeeping changes under the outer call.
        if (r.Name() == "a" && event == "OnDestroy") DestroyImmediate(b);
    };
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(0u, scene.objectCount());
}

TEST_F(DestroyTest, AChildDestroyingItsParentFromOnDestroy) {
    GameObject* parent = Spawn("parent");
    GameObject* child = Spawn("child", parent);
    Ref<GameObject> rp(parent), rc(child);
    Recorder::hook = [parent](Recorder& r, std::string_view event) {
        // Destroying the parent reaches down to the child that is already being destroyed. The
        // child must be skipped there, or its OnDestroy would run again and start the whole chain
        // anew.
        if (r.Name() == "child" && event == "OnDestroy") DestroyImmediate(parent);
    };
    DestroyImmediate(child);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rp);
    EXPECT_EQ((Events{"child.OnDestroy"}), Only("child.OnDestroy"));
    EXPECT_EQ((Events{"parent.OnDestroy"}), Only("parent.OnDestroy"));
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(DestroyTest, AnObjectDestroyingItselfFromItsOwnOnDestroy) {
    GameObject* go = Spawn("self");
    Ref<GameObject> ref(go);
    Recorder::hook = [](Recorder& r, std::string_view event) {
        // The nested call must find the object already being destroyed and return; otherwise
        // OnDestroy would call itself without end.
        if (event == "OnDestroy") DestroyImmediate(r.gameObject());
    };
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ((Events{"self.OnDestroy"}), Only("self.OnDestroy"));
}

TEST_F(DestroyTest, DestroyingSiblingComponentsFromOnDestroy) {
    GameObject* go = scene.CreateGameObject("multi");
    auto* a = go->AddComponent<Recorder>();
    auto* b = go->AddComponent<Recorder>();
    // The label replaces the object's name in the journal, which tells apart two recorders on the
    // same object.
    a->label = "a";
    b->label = "b";
    Recorder::hook = [b](Recorder& r, std::string_view event) {
        // Removes b while the object is working through its components. The journal must still
        // show b once, neither skipped nor repeated.
        if (r.label == "a" && event == "OnDestroy") DestroyImmediate(b);
    };
    Ref<GameObject> ref(go);
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ((Events{"a.OnDestroy", "b.OnDestroy"}), test::OfEvent("OnDestroy"));
}

TEST_F(DestroyTest, AnUpdateDestroyingItsOwnObjectImmediately) {
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    Ref<GameObject> ra(a);
    // Gives both recorders their first update, so b's count of 2 at the end proves that the
    // scene's update pass went on after a vanished from the middle of it.
    RunFrame(scene);
    Recorder::hook = [](Recorder& r, std::string_view event) {
        if (r.Name() == "a" && event == "Update") DestroyImmediate(r.gameObject());
    };
    RunFrame(scene);
    EXPECT_FALSE(ra);
    EXPECT_EQ(2, b->GetComponent<Recorder>()->updates);
}

TEST_F(DestroyTest, AStartDestroyingAComponentThatWaitsForItsOwnStart) {
    GameObject* a = Spawn("a");
    GameObject* b = Spawn("b");
    Ref<GameObject> rb(b);
    Recorder::hook = [b](Recorder& r, std::string_view event) {
        // Both objects wait for Start in the same pass, and a's comes first. The entry for b must
        // be dropped, not called on a dead component, and a still gets its update that frame.
        if (r.Name() == "a" && event == "Start") DestroyImmediate(b);
    };
    RunFrame(scene);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(Only("b.Start").empty());
    EXPECT_EQ(1, a->GetComponent<Recorder>()->updates);
}

TEST_F(DestroyTest, OnDisableDestroyingASiblingDuringDeactivation) {
    GameObject* parent = Spawn("parent");
    GameObject* child = Spawn("child", parent);
    GameObject* other = Spawn("other", parent);
    Ref<GameObject> ro(other);
    Recorder::hook = [other](Recorder& r, std::string_view event) {
        // The parent is walking its children to deactivate them when one disappears, so the walk
        // must cope with a child list that shrinks.
        if (r.Name() == "child" && event == "OnDisable") DestroyImmediate(other);
    };
    parent->SetActive(false);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(1, parent->transform()->childCount());
}

TEST_F(DestroyTest, AnAwakeDestroyingItsObjectDuringActivation) {
    GameObject* panel = scene.CreateGameObject("panel");
    // Deactivated before the components are added, so their Awake is held back until
    // SetActive(true), by which time the hook is in place.
    panel->SetActive(false);
    panel->AddComponent<Recorder>();
    panel->AddComponent<Recorder>()->label = "second";
    GameObject* child = Spawn("child", panel);
    Ref<GameObject> rp(panel), rc(child);
    Recorder::hook = [](Recorder& r, std::string_view event) {
        if (r.Name() == "panel" && event == "Awake") DestroyImmediate(r.gameObject());
    };
    panel->SetActive(true);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    // Once the first Awake has destroyed the panel, activation must stop: neither the second
    // component nor the child may still be woken.
    EXPECT_TRUE(Only("second.Awake").empty());
    EXPECT_TRUE(Only("child.Awake").empty());
}

TEST_F(DestroyTest, ClosingTheSceneDestroysEverything) {
    // Declared outside the block so that they outlive the scene and are asked about their targets
    // after it is gone.
    Ref<GameObject> a, b;
    {
        Scene local("local");
        GameObject* go = local.CreateGameObject("a");
        go->AddComponent<Recorder>();
        a = Ref<GameObject>(go);
        b = Ref<GameObject>(local.CreateGameObject("b", go->transform()));
        EXPECT_TRUE(a);
    }
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ((Events{"a.OnDestroy"}), Only("a.OnDestroy"));
}

TEST_F(DestroyTest, HandlesStayDeadWhenTheirSlotIsReused) {
    GameObject* first = scene.CreateGameObject("first");
    Ref<GameObject> old(first);
    // The slot number has to be saved now, since the object may not be touched after its
    // destruction.
    const auto index = first->handle().index;
    DestroyImmediate(first);
    GameObject* reused = nullptr;
    // Creates objects until one takes over the freed slot, at most eight. Components are checked
    // too, because a slot freed by an object may go to a component; in that case its owner is
    // kept.
    for (int i = 0; i < 8 && !reused; ++i) {
        GameObject* go = scene.CreateGameObject("next");
        for (const auto& c : go->components())
            if (c->handle().index == index) reused = go;
        if (go->handle().index == index) reused = go;
    }
    ASSERT_NE(nullptr, reused);
    // A handle must therefore carry more than the slot index, or the old one would come alive
    // again with the new occupant.
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == Ref<GameObject>(reused));
}

TEST_F(DestroyTest, RefCastChecksTheType) {
    GameObject* go = Spawn("typed");
    Ref<Component> any(go->GetComponent<Recorder>());
    EXPECT_TRUE(RefCast<Recorder>(any));
    // A cast to the wrong type gives an empty handle, as does a cast of an empty one.
    EXPECT_FALSE(RefCast<Transform>(any));
    Ref<Component> none;
    EXPECT_FALSE(RefCast<Recorder>(none));
}

}  // namespace
}  // namespace qf
