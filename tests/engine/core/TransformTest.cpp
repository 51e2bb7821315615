/*
 * Checks how transforms in a scene relate to one another: world and local poses, sibling order,
 * reparenting, lookup by path or name, active state, layers, and moves in own or world space.
 * Every test starts with a fresh scene from the fixture, builds a small tree of objects in it,
 * changes one of them and reads the effect on the others. Changes build on one another within a
 * test, so most expected values depend on the lines above them. Refused operations are checked by
 * reading the tree afterwards, which must look as it did before.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// Compares component by component, because turning and scaling leave small float errors. Angles
// are compared as plain numbers, so 0 and 360 count as different and expected angles must be
// written the way the engine reports them.
void ExpectVec(const Vector3& expected, const Vector3& actual, float tol = 1e-3f) {
    EXPECT_NEAR(expected.x, actual.x, tol) << "x";
    EXPECT_NEAR(expected.y, actual.y, tol) << "y";
    EXPECT_NEAR(expected.z, actual.z, tol) << "z";
}

class TransformTest : public ::testing::Test {
protected:
    Scene scene{"transforms"};
    // With no parent the new object becomes a root of the scene, so tests that check roots or
    // scene order depend on the order of these calls.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent)->transform();
    }
    std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (Transform* t : list) out.push_back(t->gameObject()->name());
        return out;
    }
};

// A parent that is moved, turned a quarter right and doubled.
Transform* TurnedParent(Transform* p) {
    // The parents passed in are roots, so these world values are their local values too. The
    // quarter turn carries local +Z to world +X and local +X to world -Z, which the expected
    // numbers below rely on.
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    return p;
}

TEST_F(TransformTest, SetParentKeepingTheWorldPoseUnderARotatedScaledParent) {
    Transform* parent = TurnedParent(Make("parent"));
    Transform* child = Make("child");
    child->SetPosition({10, 0, 4});
    child->SetEulerAngles({0, 30, 0});
    child->SetParent(parent);  // worldPositionStays defaults to true

    ExpectVec({10, 0, 4}, child->position());
    ExpectVec({0, 30, 0}, child->eulerAngles());
    ExpectVec({1, 1, 1}, child->lossyScale());
    // The child is (0, 0, 4) away from the parent in world space. Undoing the quarter turn gives
    // (-4, 0, 0), and halving for the parent's scale gives (-2, 0, 0).
    ExpectVec({-2, 0, 0}, child->localPosition());
    // 30 degrees in the world less the parent's 90 is -60, which is reported as 300.
    ExpectVec({0, 300, 0}, child->localEulerAngles());
    ExpectVec({0.5f, 0.5f, 0.5f}, child->localScale());

    // Without a parent, local and world are the same space, so keeping the world pose means the
    // local values must be rewritten to match it.
    child->SetParent(nullptr);
    ExpectVec({10, 0, 4}, child->position());
    ExpectVec({10, 0, 4}, child->localPosition());
    ExpectVec({0, 30, 0}, child->localEulerAngles());
    ExpectVec({1, 1, 1}, child->localScale());
}

TEST_F(TransformTest, SetParentKeepingTheLocalPoseMovesTheObject) {
    Transform* parent = TurnedParent(Make("parent"));
    Transform* child = Make("child");
    child->SetLocalPosition({0, 0, 1});
    // Passing false leaves the local numbers alone and lets the world pose change. The local (0,
    // 0, 1) is doubled, turned to (2, 0, 0) and added to the parent's (10, 0, 0), which gives 12
    // on x.
    child->SetParent(parent, false);
    ExpectVec({0, 0, 1}, child->localPosition());
    ExpectVec({12, 0, 0}, child->position());  // forward of the parent is +X, doubled
    ExpectVec({1, 0, 0}, child->forward());
    ExpectVec({2, 2, 2}, child->lossyScale());
}

TEST_F(TransformTest, WorldPoseFollowsParentChangesDownTheTree) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    c->SetLocalPosition({0, 0, 1});
    ExpectVec({0, 0, 1}, c->position());
    // Read before the ancestor moves. Nothing is called on c itself, yet its version must differ
    // afterwards, so a change has to reach grandchildren. The test asks for a different number,
    // not for a particular step.
    const uint32_t before = c->version();
    a->SetPosition({0, 5, 0});
    EXPECT_NE(before, c->version());
    ExpectVec({0, 5, 1}, c->position());
    // b stands at (0, 5, 0), so its quarter turn swings c from one unit along +Z to one unit along
    // +X, at (1, 5, 0). Tripling a then stretches that offset to 3 while the height of 5, which is
    // a's own position, stays.
    b->SetLocalEulerAngles({0, 90, 0});
    ExpectVec({1, 5, 0}, c->position());
    a->SetLocalScale({3, 3, 3});
    ExpectVec({3, 5, 0}, c->position());
    ExpectVec({3, 5, 0}, a->TransformPoint(Vector3(1, 0, 0)));
    ExpectVec({1, 0, 0}, a->InverseTransformPoint(c->position()));
    // Setting a world position has to be undone through a's offset and scale and b's turn before
    // it is stored as a local one; reading it back proves the round trip.
    c->SetPosition({0, 0, 0});
    ExpectVec({0, 0, 0}, c->position());
}

TEST_F(TransformTest, ChildrenKeepSiblingOrder) {
    Transform* root = Make("root");
    Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c", root);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Names(root->children()));
    EXPECT_EQ(1, b->GetSiblingIndex());
    EXPECT_EQ(c, root->GetChild(2));
    // Three children have indices 0 to 2, so 3 is the first one past the end and gives null rather
    // than a failure.
    EXPECT_EQ(nullptr, root->GetChild(3));

    c->SetAsFirstSibling();
    EXPECT_EQ((std::vector<std::string>{"c", "a", "b"}), Names(root->children()));
    c->SetAsLastSibling();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Names(root->children()));
    b->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ((std::vector<std::string>{"a", "c", "b"}), Names(root->children()));
    EXPECT_EQ(2, b->GetSiblingIndex());

    Transform* other = Make("other");
    other->SetParent(root);  // a new child goes last
    EXPECT_EQ(3, other->GetSiblingIndex());
    c->SetParent(nullptr);  // and a new root goes after the other roots
    // "other" was created as a root but now hangs under root, so it is missing from this list.
    EXPECT_EQ((std::vector<std::string>{"root", "c"}), Names(scene.roots()));
    // For an object without a parent, the sibling index is its place among the scene's roots.
    c->SetSiblingIndex(0);
    EXPECT_EQ((std::vector<std::string>{"c", "root"}), Names(scene.roots()));
}

TEST_F(TransformTest, ReparentingUnderItsOwnDescendantIsRefused) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    // b is a's child, so accepting this would make a loop with no root, and a walk up the parents
    // would not end. Both links must stay as they were.
    a->SetParent(b);
    EXPECT_EQ(nullptr, a->parent());
    EXPECT_EQ(a, b->parent());
    a->SetParent(a);
    EXPECT_EQ(nullptr, a->parent());
}

TEST_F(TransformTest, AParentFromAnotherSceneIsRefused) {
    Scene other("other");
    Transform* stranger = other.CreateGameObject("stranger")->transform();
    Transform* t = Make("local");
    LogCapture log;
    // The capture is created before this call so that it can see the error. The child count on the
    // other side is checked as well, to show that the refusal leaves no half-made link.
    t->SetParent(stranger);
    EXPECT_EQ(nullptr, t->parent());
    EXPECT_EQ(0, stranger->childCount());
    EXPECT_TRUE(log.Contains("different scenes", LogLevel::Error));
}

TEST_F(TransformTest, FindByPathAndPath) {
    Transform* root = Make("Canvas");
    Transform* panel = Make("Panel", root);
    Transform* button = Make("Btn_Play", panel);
    panel->gameObject()->SetActive(false);  // inactive objects are found too

    // A path given to a transform starts at its children and must name every step, so "Btn_Play"
    // alone finds nothing. A path given to the scene starts at a root, which is why
    // "Panel/Btn_Play" fails there.
    EXPECT_EQ(button, root->Find("Panel/Btn_Play"));
    EXPECT_EQ(panel, root->Find("Panel"));
    EXPECT_EQ(nullptr, root->Find("Btn_Play"));
    EXPECT_EQ(nullptr, root->Find("Panel/Missing"));
    EXPECT_EQ(button->gameObject(), scene.Find("Canvas/Panel/Btn_Play"));
    EXPECT_EQ(root->gameObject(), scene.Find("Canvas"));
    EXPECT_EQ(nullptr, scene.Find("Panel/Btn_Play"));
    EXPECT_EQ("Canvas/Panel/Btn_Play", button->Path());
    EXPECT_EQ(button, scene.Find(button->Path())->transform());
}

TEST_F(TransformTest, FindByPathTriesEveryRootWithTheName) {
    Make("dup");
    Transform* second = Make("dup");
    // The first "dup" has no children, so the search must go on to the next root of that name
    // instead of stopping at the first match.
    Transform* leaf = Make("leaf", second);
    EXPECT_EQ(leaf->gameObject(), scene.Find("dup/leaf"));
}

TEST_F(TransformTest, FindByNameReturnsTheFirstInSceneOrder) {
    Transform* a = Make("A");
    Transform* deep = Make("X", Make("A1", a));
    Transform* b = Make("X");
    EXPECT_EQ(deep->gameObject(), scene.FindByName("X"));  // depth first: A's subtree comes before B
    b->SetAsFirstSibling();
    EXPECT_EQ(b->gameObject(), scene.FindByName("X"));
    deep->gameObject()->SetActive(false);
    b->SetAsLastSibling();
    EXPECT_EQ(deep->gameObject(), scene.FindByName("X"));  // inactive ones count
    EXPECT_EQ(nullptr, scene.FindByName("nothing"));
}

TEST_F(TransformTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b", a->transform());
    GameObject* c = scene.CreateGameObject("c", b->transform());
    a->SetActive(false);
    // Switching off an ancestor leaves the object's own flag alone; just the combined state
    // changes.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());

    b->SetActive(false);
    a->SetActive(true);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());

    // Moving c past the inactive b to the active a must work out its state again at once, and
    // moving it back must undo that.
    c->transform()->SetParent(a->transform());
    EXPECT_TRUE(c->activeInHierarchy());
    c->transform()->SetParent(b->transform());
    EXPECT_FALSE(c->activeInHierarchy());

    // A new object takes its combined state from the parent it is created under. Activating b
    // later has to reach it through c, two levels down.
    GameObject* late = scene.CreateGameObject("late", c->transform());
    EXPECT_FALSE(late->activeInHierarchy());
    b->SetActive(true);
    EXPECT_TRUE(late->activeInHierarchy());
}

TEST_F(TransformTest, LayersStayInZeroTo31) {
    GameObject* go = scene.CreateGameObject("layered");
    EXPECT_EQ(0, go->layer());
    go->SetLayer(8);
    EXPECT_EQ(8, go->layer());
    // Values out of range are moved to the nearest end: 40 becomes 31 and -3 becomes 0.
    go->SetLayer(40);
    EXPECT_EQ(31, go->layer());
    go->SetLayer(-3);
    EXPECT_EQ(0, go->layer());
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    Transform* t = Make("mover");
    t->SetEulerAngles({0, 90, 0});
    t->Translate({0, 0, 2});  // along its own forward (+X)
    ExpectVec({2, 0, 0}, t->position());
    t->Translate({0, 0, 2}, Space::World);
    ExpectVec({2, 0, 2}, t->position());
    t->Rotate({0, 90, 0});
    ExpectVec({0, 180, 0}, t->eulerAngles());
    // The yaw is set back to 90 before both pitch turns, so they start from the same pose and
    // differ just in the space they use.
    t->SetEulerAngles({0, 90, 0});
    t->Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -Z)
    ExpectVec({0, -1, 0}, t->forward());
    t->SetEulerAngles({0, 90, 0});
    // Forward already lies along world +X, the axis of this turn, so it stays put while up goes
    // from +Y to +Z.
    t->Rotate({90, 0, 0}, Space::World);  // pitch about world +X turns its up
    ExpectVec({1, 0, 0}, t->forward());
    ExpectVec({0, 0, 1}, t->up());
}

}  // namespace
}  // namespace qf
