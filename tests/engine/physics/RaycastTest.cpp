/*
 * Casts rays and segments at colliders of each shape and checks what is hit, in what order, and
 * with which point, normal and distance. The tests mostly place objects and query them directly
 * without running a frame, which shows that queries use the pose, layer and active state of the
 * moment. Rays run mostly along +Z from the origin, so an expected distance is the z of an
 * object's centre less its half depth. Tests that need only the order compare lists of object
 * names made by Names. Settings and scene are fresh for each test through the fixture.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace qf::test {
namespace {

class RaycastTest : public PhysicsTest {};

// Keeps the order of the hits, so comparing the names checks the sorting as well.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.gameObject->name());
    return names;
}

TEST_F(RaycastTest, AllHitsComeNearestFirstWithPointNormalAndDistance) {
    // Created out of order on purpose.
    MakeBox("far", {0, 0, 15});
    MakeBox("near", {0, 0, 5});
    MakeBox("middle", {0, 0, 10});
    // Spans x 4.5 to 5.5 and so stays clear of the ray along x 0.
    MakeBox("aside", {5, 0, 10});

    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
    // Unit boxes have their near faces half a unit before their centres: 5 - 0.5 = 4.5, and so on.
    const float expected[] = {4.5f, 9.5f, 14.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], 1e-4f);
        ExpectNear(hits[i].point, {0, 0, expected[i]}, 1e-4f);
        ExpectNear(hits[i].normal, {0, 0, -1}, 1e-5f);
        EXPECT_EQ(hits[i].transform.get(), hits[i].gameObject->transform());
        EXPECT_EQ(hits[i].collider->gameObject(), hits[i].gameObject.get());
        // Empty because these boxes have no rigidbody.
        EXPECT_FALSE(hits[i].rigidbody);
    }

    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, nearest));
    EXPECT_EQ(nearest.gameObject->name(), "near");
}

// Bit n of the mask selects layer n, so 1u << 9 finds only the box on layer 9. An empty mask, or
// one for a layer nobody uses, finds nothing.
TEST_F(RaycastTest, LayerMaskSelectsLayersReadAtQueryTime) {
    MakeBox("default", {0, 0, 3}, Vector3(1), 0);
    MakeBox("targets", {0, 0, 6}, Vector3(1), 9);
    BoxCollider* pieces = MakeBox("pieces", {0, 0, 9}, Vector3(1), 13);

    struct Case {
        uint32_t mask;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {Physics::kAllLayers, {"default", "targets", "pieces"}},
        {1u << 9, {"targets"}},
        {(1u << 9) | (1u << 13), {"targets", "pieces"}},
        {1u << 0, {"default"}},
        {0u, {}},
        {1u << 31, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics::LinecastAll({0, 0, 0}, {0, 0, 20}, c.mask)), c.names) << "mask " << c.mask;

    // The layer changes after the collider was made, and the next query has to follow it with no
    // step in between.
    pieces->gameObject()->SetLayer(9);
    EXPECT_EQ(Names(Physics::LinecastAll({0, 0, 0}, {0, 0, 20}, 1u << 9)),
              (std::vector<std::string>{"targets", "pieces"}));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
    BoxCollider* box = MakeBox("box", {0, 0, 5});
    GameObject* parent = Make("parent", {0, 0, 0});
    GameObject* child = Make("child", {0, 0, 8}, parent->transform());
    child->AddComponent<SphereCollider>();
    // Queries anew on each call; no frame runs between the changes below, so each has to take
    // effect at once.
    auto hitNames = [] { return Names(Physics::LinecastAll({0, 0, 0}, {0, 0, 20})); };
    ASSERT_EQ(hitNames(), (std::vector<std::string>{"box", "child"}));

    box->SetEnabled(false);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"child"}));
    box->SetEnabled(true);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"box", "child"}));

    box->gameObject()->SetActive(false);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"child"}));
    // Restored before the parent is switched off, so the next check sees the effect of the parent
    // alone.
    box->gameObject()->SetActive(true);

    parent->SetActive(false);  // the child is inactive in the hierarchy
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"box"}));
    parent->SetActive(true);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"box", "child"}));

    // Unlike a deferred Destroy, this removes the collider before the next query.
    DestroyImmediate(box->gameObject());
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"child"}));
}

// The collider is added while its object is inactive, so it must stay out of queries at first and
// then appear at the pose set in the meantime, with its near face at 4 - 0.5 = 3.5.
TEST_F(RaycastTest, ObjectsCreatedInactiveAreHitOnceActivated) {
    GameObject* go = scene->CreateGameObject("late");
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, 4});
    go->AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));
    go->SetActive(true);
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST_F(RaycastTest, CollidersFollowTheirObjectWhenMovedOrReparented) {
    BoxCollider* box = MakeBox("box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // Moved with no physics step in between.
    box->transform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);

    // Reparented under an object elsewhere, keeping its local pose: it moves with the parent.
    GameObject* holder = Make("holder", {10, 0, 0});
    // With false the local position (0, 0, 20) stays as it is, so in the world the box jumps to
    // (10, 0, 20): the old ray misses and one from x 10 finds it.
    box->transform()->SetParent(holder->transform(), false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, Physics::kAllLayers, hit));
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 50.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);

    // The parent turns a quarter about Y: local +Z becomes world +X.
    holder->transform()->SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 50.0f, Physics::kAllLayers, hit));
    // The local 20 along Z now lies along world X, putting the centre at 10 + 20 = 30 and the near
    // face at 29.5.
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
    EXPECT_EQ(hit.gameObject->name(), "box");

    // The parent scales up: the box grows with it.
    holder->transform()->SetLocalScale(Vector3(2.0f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::kAllLayers, hit));
    // The scale doubles both the offset and the box: the centre is at 10 + 2 * 20 = 50 and the
    // half width is 1, giving 49.
    EXPECT_NEAR(hit.distance, 10.0f + 40.0f - 1.0f, 1e-3f);
}

// The near faces lie at z 4.5 and 14.5, so a reach of 10 finds the first box only and a reach of
// 20 finds both.
TEST_F(RaycastTest, SegmentStopsAtItsEndAndRayFormsAgree) {
    MakeBox("first", {0, 0, 5});
    MakeBox("second", {0, 0, 15});
    const std::vector<std::string> first{"first"}, both{"first", "second"};

    EXPECT_EQ(Names(Physics::LinecastAll({0, 0, 0}, {0, 0, 10})), first);
    // The reach counts in world units, not in lengths of the direction: were it multiplied by the
    // 2 here, the ray would get to 20 and find both.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 10.0f)), first);  // direction need not be unit
    EXPECT_EQ(Names(Physics::LinecastAll({0, 0, 0}, {0, 0, 20})), both);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), both);
    // A segment ending exactly on the surface still reaches it; one stopping short does not.
    EXPECT_EQ(Names(Physics::LinecastAll({0, 0, 0}, {0, 0, 4.5f})), first);
    // Ends 0.1 short of the face at 4.5.
    EXPECT_TRUE(Physics::LinecastAll({0, 0, 0}, {0, 0, 4.4f}).empty());
    // Backwards from beyond both.
    EXPECT_EQ(Names(Physics::LinecastAll({0, 0, 30}, {0, 0, 0})), (std::vector<std::string>{"second", "first"}));
    // Degenerate queries find nothing.
    EXPECT_TRUE(Physics::LinecastAll({0, 0, 0}, {0, 0, 0}).empty());
    // A zero direction has no length to normalize by, so it must give an empty result and not a
    // hit at an undefined distance.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, -1.0f).empty());

    RaycastHit a, b;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, Physics::kAllLayers, a));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, Physics::kAllLayers, b));
    EXPECT_EQ(a.collider.get(), b.collider.get());
    // Compared exactly, without a tolerance: both forms describe the same segment and must give
    // the same number.
    EXPECT_EQ(a.distance, b.distance);
}

// For callers that query often and keep their vector. The boxes stand at z 3, 5 and so on up to
// 13, and the first query makes room for all six.
TEST_F(RaycastTest, CallerVectorIsReusedWithoutReallocating) {
    for (int i = 0; i < 6; ++i) MakeBox("box" + std::to_string(i), {0, 0, 3.0f + 2.0f * i});
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::LinecastAll({0, 0, 0}, {0, 0, 100}, Physics::kAllLayers, hits), 6u);
    const RaycastHit* storage = hits.data();
    // The near faces are at 2.5, 4.5 and 6.5, so a segment to z 6 reaches two. The vector shrinks
    // to two hits but keeps its memory, and the old contents do not remain in the result.
    ASSERT_EQ(Physics::LinecastAll({0, 0, 0}, {0, 0, 6}, Physics::kAllLayers, hits), 2u);
    EXPECT_EQ(hits.data(), storage);
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, hits), 6u);
    // Growing back to six fits the memory of the first query, so the address is still the same.
    EXPECT_EQ(hits.data(), storage);
    EXPECT_EQ(hits.front().gameObject->name(), "box0");
}

// Each case builds one collider on an object at the origin and casts one ray at it. Distance and
// normal are worked out by hand from the shape; for a miss they are not looked at.
TEST_F(RaycastTest, PrimitiveShapesAreHitExactly) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> build;
        Vector3 origin, direction;
        bool hits;
        float distance;
        Vector3 normal;
    };
    const float r2 = std::sqrt(2.0f);
    // In the off-centre sphere case the ray runs 1 above the centre of a sphere of radius 2, so it
    // enters sqrt(4 - 1) = sqrt(3) before the centre. The point is (0, 1, -sqrt(3)), and divided
    // by the radius this gives the normal.
    const Case cases[] = {
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(2.0f); },
         {0, 0, -10}, {0, 0, 1}, true, 8.0f, {0, 0, -1}},
        {"sphere grazed off centre", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(2.0f); },
         {0, 1, -10}, {0, 0, 1}, true, 10.0f - std::sqrt(3.0f), {0, 0.5f, -std::sqrt(3.0f) / 2}},
        {"sphere missed", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(2.0f); },
         {0, 2.01f, -10}, {0, 0, 1}, false, 0, {}},
        {"sphere centre offset and scaled",
         [](GameObject* g) {
             auto* s = g->AddComponent<SphereCollider>();
             s->SetCenter({0, 0, 1});
             // The centre moves to z 1 * 2 = 2 and the radius becomes 0.5 * 3 = 1.5, so from z -10
             // the surface is 10 + 2 - 1.5 = 10.5 away.
             g->transform()->SetLocalScale({1, 3, 2});  // radius follows the largest axis
         },
         {0, 0, -10}, {0, 0, 1}, true, 10.0f + 2.0f - 1.5f, {0, 0, -1}},
        {"box turned 45 degrees", [](GameObject* g) {
             // Turned by 45 degrees, the box has an edge at z -sqrt(2) facing the ray. Starting at
             // x -0.1 keeps the ray off that edge, where the normal could be that of either face;
             // the hit moves 0.1 farther back, to 10.1 - sqrt(2).
             g->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
             g->transform()->SetEulerAngles({0, 45, 0});
         },
         {-0.1f, 0, -10}, {0, 0, 1}, true, 10.1f - r2, {-1 / r2, 0, -1 / r2}},
        {"box from the side", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({2, 4, 6}); },
         {10, 1.5f, 2.5f}, {-1, 0, 0}, true, 9.0f, {1, 0, 0}},
        {"capsule along Y, side", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             // The height includes both caps: of the 2 units above the centre, 0.5 belong to the
             // cap and the straight side ends at 1.5. The ray at y 1.4 still meets the side and
             // gets a level normal.
             c->SetHeight(4.0f);
         },
         {0, 1.4f, -10}, {0, 0, 1}, true, 9.5f, {0, 0, -1}},
        {"capsule along Y, cap", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             // The tip of the cap is at half the height, y 2, so the ray from y 10 travels 8.
             c->SetHeight(4.0f);
         },
         {0, 10, 0}, {0, -1, 0}, true, 8.0f, {0, 1, 0}},
        {"capsule along Y, past the cap", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             // The ray at y 2.1 passes just above the tip at 2.
             c->SetHeight(4.0f);
         },
         {0, 2.1f, -10}, {0, 0, 1}, false, 0, {}},
        {"capsule along X", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetDirection(0);
             c->SetRadius(0.5f);
             // Direction 0 lays the capsule along X, so the ray meets the tip at x -2 after 8
             // units.
             c->SetHeight(4.0f);
         },
         {-10, 0, 0}, {1, 0, 0}, true, 8.0f, {-1, 0, 0}},
        {"capsule along Z, scaled", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetDirection(2);
             c->SetRadius(0.5f);
             c->SetHeight(2.0f);
             // The Z scale stretches the height to 2 * 3 = 6, which puts the tip at z -3 and the
             // distance at 7. The radius takes the larger of the two scales across, 2 rather than
             // 1.
             g->transform()->SetLocalScale({2, 1, 3});  // radius 1, height 6
         },
         {0, 0, -10}, {0, 0, 1}, true, 7.0f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        GameObject* go = Make(c.name, {0, 0, 0});
        c.build(go);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, 100.0f, Physics::kAllLayers, hit);
        EXPECT_EQ(found, c.hits) << c.name;
        // After a wrong hit or miss, already reported above, there is nothing to compare, and hit
        // may not have been filled.
        if (found && c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
            // The expected normals may have any length; the reported one has to be of unit length
            // to match.
            ExpectNear(hit.normal, glm::normalize(c.normal), 1e-4f);
            // Works because the directions in the table are unit vectors, so the distance can be
            // used as the factor.
            ExpectNear(hit.point, c.origin + c.direction * c.distance, 1e-4f);
        }
        // All cases use the same spot, so a shape left behind would be hit by the next case's ray.
        DestroyImmediate(go);
    }
}

// The origin lies within both the box, which reaches 2 units each way, and the ball of radius 1.
// Neither may hide the third object from the ray.
TEST_F(RaycastTest, RayStartingInsideASolidMissesItButFindsWhatLiesBeyond) {
    MakeBox("around", {0, 0, 0}, Vector3(4));
    GameObject* ball = Make("ball", {0, 0, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    MakeBox("beyond", {0, 0, 10});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"beyond"}));
}

TEST_F(RaycastTest, MeshColliderIsHitOnItsScaledFrontFaces) {
    std::shared_ptr<Mesh> quad = MakeQuadMesh();
    GameObject* wall = Make("wall", {0, 0, 10});
    // The unit quad becomes 4 wide and 2 high, so it covers x -2 to 2 and y -1 to 1; the cases
    // below aim just inside and just outside these limits.
    wall->transform()->SetLocalScale({4, 2, 1});
    wall->AddComponent<MeshCollider>()->SetSharedMesh(quad);

    struct Case {
        Vector3 origin, direction;
        bool hits;
    };
    const Case cases[] = {
        {{1.9f, 0.9f, 0}, {0, 0, 1}, true},
        {{2.1f, 0, 0}, {0, 0, 1}, false},   // beyond the scaled width
        {{0, 1.1f, 0}, {0, 0, 1}, false},   // beyond the scaled height
        {{0, 0, 20}, {0, 0, -1}, false},    // from behind: the back face lets rays through
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, 100.0f, Physics::kAllLayers, hit), c.hits)
            << c.origin.x << "," << c.origin.y << "," << c.origin.z;
        if (c.hits) {
            // The cases that hit start at z 0 and the wall is flat at z 10, so the distance is the
            // same wherever it is struck.
            EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
            ExpectNear(hit.normal, {0, 0, -1}, 1e-5f);
        }
    }

    // A closed cube under a scaled, turned parent: the lossy scale applies.
    GameObject* parent = Make("parent", {0, 0, 0});
    parent->transform()->SetLocalScale({1, 1, 3});
    parent->transform()->SetEulerAngles({0, 90, 0});  // parent's +Z is world +X
    GameObject* cube = Make("cube", {20, 0, 0}, parent->transform());
    // Sets the world position; the parent's turn and scale go into the local one, so the centre is
    // at x 20 regardless.
    cube->transform()->SetPosition({20, 0, 0});
    cube->AddComponent<MeshCollider>()->SetSharedMesh(MakeCubeMesh());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject->name(), "cube");
    // The parent's Z scale of 3 lies along world X after the turn, so the cube reaches 0.5 * 3 =
    // 1.5 to each side of x 20.
    EXPECT_NEAR(hit.distance, 20.0f - 1.5f, 1e-4f);
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-5f);
    // Along world Z the cube is only one unit thick.
    ASSERT_TRUE(Physics::Raycast({20, 0, -10}, {0, 0, 1}, 100.0f, Physics::kAllLayers, hit));
    // The near face is at z -0.5, and the ray starts at -10.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // From inside the closed mesh every face is seen from behind.
    EXPECT_FALSE(Physics::Raycast({20, 0, 0}, {0, 1, 0}, 100.0f, Physics::kAllLayers, hit));
}

// Rays along the edges shared by a mesh's triangles, and through the vertex they all share, hit
// the mesh: a disc's triangles meet on lines through its centre.
TEST_F(RaycastTest, RaysAlongSharedEdgesAndThroughSharedVerticesHitTheMesh) {
    GameObject* disc = Make("disc", {0, 1.6f, 30});
    disc->transform()->SetEulerAngles({-90, 0, 0});  // its face toward -Z
    // The radius of 1.08 is a little more than the 1.0 covered by the scan below, so the rays stay
    // within the rim.
    disc->AddComponent<MeshCollider>()->SetSharedMesh(MeshBuilder::Disc(1.08f, 32));
    const Vector3 eye(0, 6.8f, 0);
    int missed = 0;
    for (int i = 0; i <= 200; ++i) {
        // Goes from y 0.6 to 2.6 in steps of 0.01; at i = 100 the straight ray runs through the
        // centre at 1.6, where the triangles meet.
        const float y = 1.6f - 1.0f + 0.01f * static_cast<float>(i);  // along the line x = 0
        for (const Vector3& from : {Vector3(0, y, 0), eye}) {
            // From the eye the ray is aimed at a point 0.1 before the disc and meets the disc
            // slightly lower: for y 0.6 it falls 6.2 over 29.9 units, so about 0.02 more, which is
            // still inside the rim. The slant also gives the edge test other rounding than the
            // straight rays do.
            const Vector3 to = from == eye ? Vector3(0, y, 29.9f) : Vector3(0, y, 31);
            RaycastHit hit;
            if (!Physics::Raycast(from, glm::normalize(to - from), 100.0f, Physics::kAllLayers, hit)) {
                ++missed;
                // Does not stop the loop, so one run lists each height that is missed.
                ADD_FAILURE() << "missed at y " << y << (from == eye ? " from the eye" : " straight on");
            }
        }
    }
    EXPECT_EQ(missed, 0);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 1.6f, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, hit)) << "the centre";
    // Starts 1.09 above the centre, just past the radius of 1.08, so hitting the edges does not
    // come from a mesh that is hit too generously.
    EXPECT_FALSE(Physics::Raycast({0, 1.6f + 1.09f, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, hit)) << "beyond the rim";
}

// Triggers are hit by default. The switch is a setting for all of physics, not for one query or
// collider, and the fixture resets it after the test.
TEST_F(RaycastTest, TriggersAreHitUnlessQueriesSkipThem) {
    BoxCollider* zone = MakeBox("zone", {0, 0, 5});
    zone->SetIsTrigger(true);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit));
}

// The rigidbody is added after the collider and no step runs before the ray, so the link between
// them has to be known by then.
TEST_F(RaycastTest, HitReportsTheRigidbodyCarryingTheCollider) {
    BoxCollider* box = MakeBox("body", {0, 0, 5});
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit));
    // The hit and the collider itself must name the same body.
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

// Queries take no scene, so they find colliders of the fixture's scene and of a second one side by
// side.
TEST_F(RaycastTest, CollidersOfEveryLiveSceneAreFound) {
    MakeBox("here", {0, 0, 5});
    {
        Scene other("other");
        GameObject* go = other.CreateGameObject("there");
        go->transform()->SetPosition({0, 0, 8});
        go->AddComponent<BoxCollider>();
        EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"here", "there"}));
    }
    // The second scene was destroyed at the end of the block above, and its collider has to be
    // gone from the queries with it.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"here"}));
}

}  // namespace
}  // namespace qf::test
