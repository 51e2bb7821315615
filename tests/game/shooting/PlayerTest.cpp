// The bow rig: states, the hand guard, raising and letting down, zoom, inertial aim, models, wind.
#include "PlayerRange.h"
#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/progression/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/AimGeometry.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class PlayerTest : public ::testing::Test {
protected:
    PlayerRange range;
    Player& rig() { return range.player(); }
    float BowDepth() { return rig().Ga_Bow->transform()->localPosition().z; }
    int ChildCount(const Ref<GameObject>& holder, const char* child) {
        return holder->transform()->Find(child)->childCount();
    }
};

TEST_F(PlayerTest, StartsAtRestWithAnArrowNockedAndTheTemplateHidden) {
    range.Frame();
    EXPECT_EQ(rig().playerState, PlayerState::Stay);
    EXPECT_FALSE(rig().ArrowPrefab->gameObject()->activeSelf());
    ASSERT_TRUE(rig().NowArrow);
    EXPECT_TRUE(rig().NowArrow->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rig().NowArrow->IsPlayer);
    EXPECT_EQ(rig().NowArrow->transform()->parent(), rig().ArrowPrefab->transform()->parent());
    EXPECT_NEAR(rig().ArrowToFinger, 1.1f, 1e-4f);
    EXPECT_EQ(rig().ArrowToFinger, rig().ArrowToFinger_0);
    EXPECT_NEAR(BowDepth(), AimGeometry::kBowRest.z, 1e-5f);
    EXPECT_FLOAT_EQ(rig().WorldCamera->sensorSize.x, 36.0f);
    EXPECT_FLOAT_EQ(rig().AimCamera->focalLength, 60.0f);
}

}  // namespace
}  // namespace qf
