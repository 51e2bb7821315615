/*
 * Gives the tween tests a scene and a clock stepped by hand. Tweens and time are global state, so
 * both are reset before and after each test.
 */
#pragma once
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include <gtest/gtest.h>

namespace qf::test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tweens::KillAll();
        Tweens::Update(0.0f, 0.0f);  // sweep what earlier tests left
        Time::Reset();
    }
    void TearDown() override {
        Tweens::KillAll();
        Time::Reset();
    }
    // Runs the tween kit for `seconds` of game time in `steps` equal updates.
    static void Advance(float seconds, int steps = 1) {
        // Scaled and unscaled time get the same step, so Advance(1.4f, 14) makes 14 updates of 0.1
        // s in both.
        for (int i = 0; i < steps; ++i) Tweens::Update(seconds / steps, seconds / steps);
    }
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent)->transform();
    }
    static void ExpectVec(const Vector3& expected, const Vector3& actual, float tol = 1e-3f) {
        EXPECT_NEAR(expected.x, actual.x, tol) << "x";
        EXPECT_NEAR(expected.y, actual.y, tol) << "y";
        EXPECT_NEAR(expected.z, actual.z, tol) << "z";
    }
    // Destroyed after TearDown, so leftover tweens are killed while the scene still exists.
    Scene scene{"tweens"};
};

}  // namespace qf::test
