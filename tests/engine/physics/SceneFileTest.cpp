/*
 * Loads a scene written as JSON text into the fixture's scene, then checks the resulting colliders
 * and bodies through a line query and three seconds of simulation.
 */
#include "PhysicsFixture.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneSource.h"

namespace qf::test {
namespace {

class PhysicsSceneFileTest : public PhysicsTest {};

const char* const kRange = R"({
  "objects": [
    {"name": "Ground", "transform": {"localPosition": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "TargetParent", "transform": {"localPosition": [0, 2, 20]}, "children": [
      {"name": "Target_1", "children": [
        {"name": "10", "layer": 9, "components": [{"type": "SphereCollider", "radius": 0.5}]},
        {"name": "9", "layer": 9, "components": [{"type": "CapsuleCollider", "radius": 1, "height": 2, "direction": 2,
                                                  "center": [0, 0, 0.6]}]},
        {"name": "Hidden", "layer": 9, "components": [{"type": "BoxCollider", "enabled": false, "size": [9, 9, 0.1]}]}
      ]}
    ]},
    {"name": "Crate", "transform": {"localPosition": [3, 5, 0]},
     "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2, "angularDrag": 0.5}]}
  ]
})";

TEST_F(PhysicsSceneFileTest, CollidersAndBodiesComeFromSceneFiles) {
    ASSERT_TRUE(SceneLoader::LoadInto(*scene, SceneSource::FromText(kRange, "range.json", SceneSource::Kind::Scene)));

    std::vector<std::string> names;
    // The names are compared in order, so hits must come back nearest first: 19.5 before 19.6.
    for (const RaycastHit& h : Physics::LinecastAll({0, 2, 0}, {0, 2, 40}, 1u << 9)) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"10", "9"}));  // the disabled box lets the ray through

    Frames(180);
    GameObject* crate = scene->Find("Crate");
    // Stops the test before the pointer is used if the crate was not loaded.
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->mass(), 2.0f);
}

}  // namespace
}  // namespace qf::test
