// The arrow's flight model: the speed from the bow, the wind's drift from the tuning value and the
// arrow's wind cost, and the velocity that the arrow flies by and the built-in player forecasts with.
#include "engine/core/Scene.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/ArrowFlight.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(ArrowFlight, SpeedAndDriftFollowTheBowTheTuningAndTheArrow) {
    Scene scene("flight");
    auto* config = scene.CreateGameObject("ConfigureManager")->AddComponent<ConfigureManager>();
    config->WindInfluence = 3.0f;
    scene.RunStarts();
    EXPECT_FLOAT_EQ(ArrowFlight::Speed(1.0f), 100.0f);
    EXPECT_FLOAT_EQ(ArrowFlight::Speed(1.25f), 125.0f);
    EXPECT_FLOAT_EQ(ArrowFlight::Drift(1.0f), 0.15f);
    EXPECT_FLOAT_EQ(ArrowFlight::Drift(0.5f), 0.075f);
    EXPECT_EQ(ArrowFlight::Drift(0.0f), 0.0f);
}

TEST(ArrowFlight, TheWindDriftsAlongTheArrowsRightAndUp) {
    struct Case {
        Vector3 forward, right, up, wind;
        float speed, drift;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 100, 0.1f, {0, 0, 100}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {10, 0, 0}, 100, 0.1f, {1, 0, 100}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -10, 0}, 100, 0.1f, {0, -1, 100}},
        // The arrow's own axes: forward -Y, right +X, up +Z.
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {6, 8, 0}, 50, 0.5f, {3, -50, 4}},
    };
    for (const Case& c : cases) {
        const Vector3 v = ArrowFlight::Velocity(c.forward, c.right, c.up, c.speed, c.wind, c.drift);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
    }
}

}  // namespace
}  // namespace qf::test
