// A collider whose box is not finite or reaches past a million units (a position of 3e38, a scale
// of 1e30 or NaN, a size of 1e30) never reaches Bullet: it is left out with one error line, ray
// casts pass it by, the rest of the world goes on, and it comes back once its numbers are sane.
#include "PhysicsFixture.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/SceneSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include <cmath>
#include <limits>

namespace qf::test {
namespace {

class UnboundedCollider : public PhysicsTest {};

std::vector<std::string> NamesAlongZ() {
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 1})) names.push_back(h.gameObject->name());
    return names;
}

TEST_F(UnboundedCollider, IsLeftOutWithOneErrorLineAndComesBackWhenSane) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 position, scale, size;
        bool carried;  // by a Rigidbody
    };
    const Case cases[] = {
        {"position 3e38", Vector3(3e38f), Vector3(1), Vector3(1), false},
        {"scale 1e30", Vector3(0, 0, 10), Vector3(1e30f), Vector3(1), false},
        {"scale NaN", Vector3(0, 0, 10), Vector3(nan, 1, 1), Vector3(1), false},
        {"size 1e30", Vector3(0, 0, 10), Vector3(1), Vector3(1e30f), false},
        {"carried at 3e38", Vector3(3e38f), Vector3(1), Vector3(1), true},
        {"carried, scale 1e30", Vector3(0, 0, 10), Vector3(1e30f), Vector3(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeBox("Wall", {0, 0, 5});
        BoxCollider* box = MakeBox("Far", c.position, c.size);
        box->transform()->SetLocalScale(c.scale);
        if (c.carried) box->gameObject()->AddComponent<Rigidbody>()->SetUseGravity(false);
        LogCapture log;
        Frames(5);
        EXPECT_EQ(NamesAlongZ(), std::vector<std::string>{"Wall"});
        EXPECT_EQ(box->bounds().size(), Vector3(0));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("the BoxCollider of Far is left out", LogLevel::Error));

        box->transform()->SetPosition({0, 0, 10});
        box->transform()->SetRotation(Quaternion(1, 0, 0, 0));
        box->transform()->SetLocalScale(Vector3(1));
        box->SetSize(Vector3(1));
        if (auto* rb = box->GetComponent<Rigidbody>()) rb->SetVelocity(Vector3(0));
        Frames(1);
        EXPECT_EQ(NamesAlongZ(), (std::vector<std::string>{"Wall", "Far"}));
        EXPECT_TRUE(log.Contains("the colliders of Far are back in the world"));
        TearDown();
    }
}

TEST_F(UnboundedCollider, ATemplateChildScaledBy1e30LoadsAndStaysOutOfTheWorld) {
    const auto source = SceneSource::FromText(
        R"({"name": "Crate", "transform": {"localPosition": [0, 0, 5]}, "components": [{"type": "BoxCollider"}],
            "children": [{"name": "Lid", "transform": {"localPosition": [0, 0, 5], "localScale": [1e30, 1e30, 1e30]},
                          "components": [{"type": "BoxCollider"}]}]})",
        "Crate.json", SceneSource::Kind::Template);
    LogCapture log;
    ASSERT_TRUE(SceneLoader::LoadInto(*scene, source));
    Frames(5);
    EXPECT_EQ(NamesAlongZ(), std::vector<std::string>{"Crate"});
    EXPECT_TRUE(log.Contains("the BoxCollider of Crate/Lid is left out", LogLevel::Error));
}

}  // namespace
}  // namespace qf::test
