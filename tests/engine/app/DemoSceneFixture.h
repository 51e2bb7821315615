/*
 * Puts the engine's process-wide state into a known condition around each test, since screen,
 * input, UI events, time, random numbers and the active scene are reached through static calls and
 * would leak from one test to the next. SetUp fixes all of these before it loads the scene. Tests
 * then change input and advance the game with Frames. Find and Get record a failure but still
 * return null, so callers check the pointer before using it.
 */
#pragma once
// The demo scene loaded in-process as the active scene, headless, on a 450 x 800 screen (the
// window's size), with frames of 1/60 s run through the real game loop.
#include "engine/assets/SceneManager.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UIEvents.h"
#include <gtest/gtest.h>

namespace qf::test {

class DemoScene : public ::testing::Test {
public:
    static constexpr int kWidth = 450, kHeight = 800;

protected:
    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        Input::Reset();
        UIEvents::Reset();
        Time::Reset();
        Random::Seed(7);
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("Demo"));
    }
    void TearDown() override {
        SceneManager::Reset();
        RenderSettings::Reset();
        UIEvents::Reset();
        Input::Reset();
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }

    LogCapture log_;  // from before the scene loads

    Scene& scene() { return SceneManager::GetActiveScene(); }
    GameObject* Find(const char* path) {
        GameObject* go = scene().Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    template <class T>
    T* Get(const char* path) {
        GameObject* go = Find(path);
        T* c = go ? go->template GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) GameLoop::Frame(1.0f / 60.0f);
    }
    void PointAt(const Vector2& screen) { Input::SetPointerPosition(screen); }
    // Press and release each get their own frame, so the game sees both changes; one click
    // therefore advances the game by two frames.
    void Click(const Vector2& screen) {
        PointAt(screen);
        Input::PointerDown(0);
        Frames(1);
        Input::PointerUp(0);
        Frames(1);
    }
};

}  // namespace qf::test
