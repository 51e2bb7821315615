// Mesh colliders without a mesh of their own collide as the mesh their object shows: the physics
// module takes the mesh of the object's MeshFilter.
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

class MeshColliderSource : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void Frame() {
        Time::BeginFrame(1.0f / 60.0f);
        scene_.RunStarts();
        FrameSystems::Run(FramePhase::FixedUpdate, scene_);
        scene_.RunUpdate();
    }
    float DistanceAhead() {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, hit) ? hit.distance : -1.0f;
    }
    Scene scene_{"mesh collider source"};
};

TEST_F(MeshColliderSource, ColliderTakesTheShownMesh) {
    GameObject* go = scene_.CreateGameObject("Shown");
    go->transform()->SetPosition({0, 0, 10});
    auto* filter = go->AddComponent<MeshFilter>();
    PrimitiveShape box;
    box.type = "box";
    box.size = {2, 2, 2};
    filter->SetShape(box);
    auto* collider = go->AddComponent<MeshCollider>();
    ASSERT_NE(MeshCollider::meshSource, nullptr);
    EXPECT_EQ(collider->mesh(), filter->mesh);
    Frame();
    EXPECT_NEAR(DistanceAhead(), 9.0f, 1e-3f) << "the box's near face";

    // Without a mesh filter there is nothing to collide with.
    GameObject* bare = scene_.CreateGameObject("Bare");
    EXPECT_EQ(bare->AddComponent<MeshCollider>()->mesh(), nullptr);
}

}  // namespace
}  // namespace qf::test
