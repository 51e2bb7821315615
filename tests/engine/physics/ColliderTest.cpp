/*
 * Checks how colliders turn their settings, pose and mesh into a shape, and what they do with
 * settings or meshes they cannot use. Most tests change a component and then look at its bounds or
 * cast a ray at it, often with no frame in between, to show that the change counts at once. Mesh
 * edits are the exception, as they are picked up by the next frame's physics step. Error lines
 * from the log are gathered by the fixture, so tests can count the reports.
 */
#include "PhysicsFixture.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

class ColliderTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture goes away.
        sink = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        // A static hook: a function set by one test would otherwise still be called in the next.
        MeshCollider::meshSource = nullptr;
        PhysicsTest::TearDown();
    }
    int sink = 0;
    std::vector<std::string> errors;
};

void ExpectBounds(const Bounds& b, const Vector3& min, const Vector3& max) {
    ExpectNear(b.min(), min, 1e-4f);
    ExpectNear(b.max(), max, 1e-4f);
}

TEST_F(ColliderTest, BoundsFollowShapePoseAndScale) {
    // Half the size on each side of the centre: x 1 ± 1, y 2 ± 2, z 3 ± 3. After the quarter turn
    // x takes the 3 and z the 1, giving x -2 to 4 and z 2 to 4.
    BoxCollider* box = MakeBox("box", {1, 2, 3}, {2, 4, 6});
    ExpectBounds(box->bounds(), {0, 0, 0}, {2, 4, 6});
    box->transform()->SetEulerAngles({0, 90, 0});  // x and z swap
    ExpectBounds(box->bounds(), {-2, 0, 2}, {4, 4, 4});

    GameObject* ball = Make("ball", {0, 0, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 1, 0});
    // The scale moves the centre to y 2 and the largest axis, 2, doubles the default radius of 0.5
    // to 1, so y runs from 1 to 3.
    ball->transform()->SetLocalScale({1, 2, 1});
    ExpectBounds(sphere->bounds(), {-1, 1, -1}, {1, 3, 1});

    GameObject* pill = Make("pill", {0, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    // Direction 2 is the Z axis, so the default height of 2 lies along Z and the radius of 0.5
    // along X and Y.
    capsule->SetDirection(2);
    ExpectBounds(capsule->bounds(), {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 1});

    GameObject* wall = Make("wall", {0, 0, 5});
    wall->transform()->SetLocalScale({4, 2, 1});
    auto* mesh = wall->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(MakeQuadMesh());
    ExpectBounds(mesh->bounds(), {-2, -1, 5}, {2, 1, 5});

    // A disabled collider has no shape in the world and reports bounds of zero size.
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3(0.0f));
}

TEST_F(ColliderTest, FieldsAreReadFromSceneDataAndTakeEffectAtOnce) {
    auto* box = static_cast<BoxCollider*>(Make("box", {0, 0, 10})->AddComponent("BoxCollider"));
    ASSERT_NE(box, nullptr);
    NullFieldContext ctx;
    const Json data = Json::parse(R"({"center": [0, 0, -2], "size": [3, 3, 2], "isTrigger": true})");
    FieldVisitor reader = FieldVisitor::Reader(data, ctx, "box");
    box->Reflect(reader);
    reader.FinishRead();
    ASSERT_TRUE(reader.ok()) << reader.errors().front();
    EXPECT_EQ(box->center(), Vector3(0, 0, -2));
    EXPECT_TRUE(box->isTrigger());
    RaycastHit hit;
    // The centre lies at z 10 - 2 = 8 and the box is 2 deep, so its near face is at 7. At x 1.4
    // the ray passes only because the width of 3 was read too; a box of width 1 would be missed.
    ASSERT_TRUE(Physics::Raycast({1.4f, 0, 0}, {0, 0, 1}, 20.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);

    Json written;
    FieldVisitor writer = FieldVisitor::Writer(written, ctx);
    box->Reflect(writer);
    EXPECT_EQ(written["size"], Json::parse("[3.0, 3.0, 2.0]"));

    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody"})
        EXPECT_TRUE(ComponentRegistry::Has(type)) << type;

    auto* rb = static_cast<Rigidbody*>(box->gameObject()->AddComponent("Rigidbody"));
    const Json rbData = Json::parse(R"({"mass": 3, "drag": 0.5, "useGravity": false, "isKinematic": true, "constraints": 112})");
    FieldVisitor rbReader = FieldVisitor::Reader(rbData, ctx, "rb");
    rb->Reflect(rbReader);
    rbReader.FinishRead();
    ASSERT_TRUE(rbReader.ok()) << rbReader.errors().front();
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->isKinematic());
    // The number 112 in the data is read as the FreezeRotation flags.
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
}

// Each case spoils a fresh quad of four vertices and six indices in one way, then uses it
// repeatedly: a ray, a rebuild through a new scale, two frames under a rigidbody and another ray.
// One error for all of that shows that the report is not repeated on each rebuild or step.
TEST_F(ColliderTest, BrokenMeshesAreReportedOnceAndCollideWithNothing) {
    struct Case {
        const char* name;
        std::function<void(Mesh&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"index beyond", [](Mesh& m) { m.indices[2] = 99; }, "beyond"},
        {"ragged", [](Mesh& m) { m.indices.pop_back(); }, "whole number"},
        {"empty", [](Mesh& m) { m.indices.clear(); }, "no triangles"},
        {"not a number", [](Mesh& m) { m.positions[0].x = std::nanf(""); }, "finite"},
    };
    for (const Case& c : cases) {
        errors.clear();
        std::shared_ptr<Mesh> mesh = MakeQuadMesh();
        c.spoil(*mesh);
        GameObject* go = Make(c.name, {0, 0, 5});
        auto* collider = go->AddComponent<MeshCollider>();
        collider->SetSharedMesh(mesh);
        // Gravity is off so the object stays in the ray's path, and a miss can only come from the
        // mesh.
        go->AddComponent<Rigidbody>()->SetUseGravity(false);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit)) << c.name;
        go->transform()->SetLocalScale(Vector3(2.0f));  // rebuilds the shape
        Frames(2);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit)) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.name), std::string::npos) << "names the object: " << errors[0];
        // Removed at once, so no object of this case is left when the next one casts its rays.
        DestroyImmediate(go);
    }
}

TEST_F(ColliderTest, MeshComesFromTheObjectWhenNoSharedMeshIsSet) {
    // Static, so the lambda below can use it without a capture; it is emptied at the end so the
    // mesh does not live on until the program exits.
    static std::shared_ptr<Mesh> shown;
    shown = MakeQuadMesh();
    MeshCollider::meshSource = [](const GameObject& go) { return go.name() == "shown" ? shown : nullptr; };
    Make("shown", {0, 0, 5})->AddComponent<MeshCollider>();
    Make("bare", {0, 0, 8})->AddComponent<MeshCollider>();
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "shown");
    // The object without a mesh is skipped quietly: having none is no error, unlike having a
    // broken one.
    EXPECT_TRUE(errors.empty());
    shown.reset();
}

TEST_F(ColliderTest, EditedMeshIsPickedUpAtTheNextStep) {
    std::shared_ptr<Mesh> mesh = MakeQuadMesh();
    Make("wall", {0, 0, 5})->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    for (Vector3& p : mesh->positions) p.z -= 1.0f;
    // Positions are edited in place, so the collider still holds the same mesh pointer; the higher
    // revision marks the change.
    ++mesh->revision;
    Frame();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

// A refused value leaves the old one standing, here the defaults, and each of the three calls logs
// one error.
TEST_F(ColliderTest, InvalidSettingsAreRefusedWithAnError) {
    GameObject* go = Make("pill", {0, 0, 0});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetDirection(5);
    EXPECT_EQ(capsule->direction(), 1);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(-2.0f);
    EXPECT_EQ(rb->mass(), 1.0f);
    Physics::SetFixedTimeStep(0.0f);
    EXPECT_EQ(Physics::fixedTimeStep(), 1.0f / 60.0f);
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
}  // namespace qf::test
