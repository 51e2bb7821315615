// The aim geometry: zoom by the bow's depth, the aim point under the scope through the world
// camera's lens shift, and the release along the launcher's line.
#include "PlayerRange.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/render/Camera.h"
#include "game/shooting/AimGeometry.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

struct ZoomCase {
    float bowDepth, magnifier, sensor, focal;
};

class AimZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(AimZoomTest, TheBowsDepthSetsTheZoom) {
    const ZoomCase c = GetParam();
    EXPECT_NEAR(AimGeometry::WorldSensorWidth(c.bowDepth, c.magnifier), c.sensor, 1e-4f);
    EXPECT_NEAR(AimGeometry::AimFocalLength(c.bowDepth), c.focal, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Depths, AimZoomTest,
                         ::testing::Values(ZoomCase{4.138f, 30, 36, 60}, ZoomCase{2.04f, 30, 30, 50},
                                           ZoomCase{2.04f, 12, 12, 50}, ZoomCase{3.089f, 12, 24, 55},
                                           ZoomCase{3.089f, 36, 36, 55}, ZoomCase{1.001f, 30, 27.0286f, 45.0477f}));

class AimTest : public ::testing::Test {
protected:
    PlayerRange range;
    Player& rig() { return range.player(); }
    Vector3 Cube() { return rig().Cube->transform()->position(); }
    Arrow* FlyingArrow() {
        for (Transform* root : range.scene().roots())
            if (auto* a = root->gameObject()->GetComponent<Arrow>(); a && a->arrowState == ArrowState::Shoot) return a;
        return nullptr;
    }
    // Distance of `point` from the line through `a` along `direction`.
    static float FromLine(const Vector3& point, const Vector3& a, const Vector3& direction) {
        const Vector3 d = glm::normalize(direction);
        const Vector3 v = point - a;
        return glm::length(v - glm::dot(v, d) * d);
    }
};

TEST_F(AimTest, TheAimPointLiesUnderTheScope200UnitsDeep) {
    ASSERT_TRUE(range.DrawToAim());
    range.Frames(2);
    const Camera& world = *rig().WorldCamera;
    const Vector3 onScreen = world.WorldToScreenPoint(Cube());
    EXPECT_NEAR(onScreen.z, 200.0f, 1e-2f);
    EXPECT_NEAR(onScreen.x, rig().m_pos1.x, 0.05f);
    EXPECT_NEAR(onScreen.y, rig().m_pos1.y, 0.05f);
    // At the eye the scope sits in the middle of the screen, and the unshifted aim is straight ahead.
    EXPECT_NEAR(rig().m_pos1.x, world.pixelWidth() / 2, 1.0f);
    EXPECT_NEAR(rig().m_pos1.y, world.pixelHeight() / 2, 1.0f);
    EXPECT_NEAR(Cube().x, 0.0f, 0.2f);
    EXPECT_NEAR(Cube().y, 6.8f, 0.2f);
}

TEST_F(AimTest, ShiftingTheLensMovesTheAimPointButNotTheScope) {
    ASSERT_TRUE(range.DrawToAim());
    range.Frames(2);
    const Vector3 scope = rig().m_pos1;
    const Vector3 straight = Cube();
    rig().shift = {0.05f, 0.03f};
    range.Frames(3);
    // Positive x shows more of the right, positive y more of the top.
    EXPECT_GT(Cube().x, straight.x + 1.0f);
    EXPECT_GT(Cube().y, straight.y + 1.0f);
    EXPECT_NEAR(rig().m_pos1.x, scope.x, 0.01f);
    EXPECT_NEAR(rig().m_pos1.y, scope.y, 0.01f);
    const Vector3 onScreen = rig().WorldCamera->WorldToScreenPoint(Cube());
    EXPECT_NEAR(onScreen.x, scope.x, 0.05f);
    EXPECT_NEAR(onScreen.y, scope.y, 0.05f);
    // The launcher faces the aim point.
    const Transform& launcher = *rig().Ga_AimToWorld->transform();
    EXPECT_LT(FromLine(Cube(), launcher.position(), launcher.forward()), 1e-2f);
}

TEST_F(AimTest, InStillAirTheArrowFliesThroughTheAimPoint) {
    ASSERT_TRUE(range.DrawToAim());
    rig().shift = {-0.04f, 0.02f};
    range.Frames(3);
    const Vector3 aim = Cube();
    const Vector3 born = rig().Ga_ArrowBorn->transform()->position();
    range.PointerUp();
    range.Frame();
    ASSERT_EQ(rig().playerState, PlayerState::WaitForEnd);
    Arrow* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    const Vector3 start = arrow->transform()->position();
    range.Frames(20);
    const Vector3 later = arrow->transform()->position();
    EXPECT_GT(glm::distance(start, later), 20.0f);
    EXPECT_LT(FromLine(aim, start, later - start), 1e-2f);
    // It left from the launch point along the launcher's line.
    EXPECT_LT(FromLine(born, start, later - start), 1e-3f);
}

TEST_F(AimTest, TheReleaseUsesTheLauncherOfThePreviousFrame) {
    range.services.noInertia = true;
    ASSERT_TRUE(range.DrawToAim());
    range.Frames(2);
    range.MovePointer({40, 0});  // a big jump of the aim in the frame before the release
    range.Frame();
    const Vector3 before = rig().Ga_AimToWorld->transform()->forward();
    range.PointerUp();
    range.Frame();
    Arrow* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    const Vector3 flight = arrow->transform()->TransformDirection({0, -1, 0});
    EXPECT_NEAR(glm::dot(flight, before), 1.0f, 1e-5f);
    const Vector3 after = rig().Ga_AimToWorld->transform()->forward();
    EXPECT_LT(glm::dot(after, before), 1.0f - 1e-5f);
}

TEST_F(AimTest, FindAnswersCarryTheScreenPointThroughTheCameraThatDrawsTheWorld) {
    ASSERT_TRUE(range.DrawToAim());
    range.Frames(2);
    Driver driver;
    const Json aim = driver.Handle({{"cmd", "find"}, {"path", "Player/Cube"}});
    ASSERT_EQ(aim["found"], true) << aim;
    EXPECT_NEAR(aim["screen"][0].get<float>(), rig().m_pos1.x, 0.05f);
    EXPECT_NEAR(aim["screen"][1].get<float>(), rig().m_pos1.y, 0.05f);
    EXPECT_NEAR(aim["screen"][2].get<float>(), 200.0f, 0.01f);
    // In flight the arrow camera draws the world; it turns to the arrow before the arrow's step.
    range.PointerUp();
    range.Frames(10);
    const Json arrow = driver.Handle({{"cmd", "find"}, {"path", "Arrow"}});
    ASSERT_EQ(arrow["found"], true) << arrow;
    EXPECT_NEAR(arrow["screen"][0].get<float>(), 384.0f, 10.0f);
    EXPECT_NEAR(arrow["screen"][1].get<float>(), 683.0f, 10.0f);
}

}  // namespace
}  // namespace qf
