#pragma once
#include "engine/platform/GameLoop.h"
// A scene with a root canvas on a 768 x 1366 screen, and helpers to build widgets and run frames
// the way the game loop does.
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include <gtest/gtest.h>

namespace qf::test {

class UITestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(768, 1366);
        Time::Reset();
        Input::Reset();
        UIEvents::Reset();
        canvasObject = UI::CreateCanvas(scene, "Canvas");
        canvas = canvasObject->GetComponent<Canvas>();
    }
    void TearDown() override {
        UIEvents::Reset();
        Input::Reset();
        Screen::SetSize(768, 1366);
    }

    // A widget with the given anchors, anchored position, size and pivot.
    GameObject* Widget(const std::string& name, Transform* parent = nullptr, Vector2 anchorMin = {0.5f, 0.5f},
                       Vector2 anchorMax = {0.5f, 0.5f}, Vector2 position = {0, 0}, Vector2 size = {100, 100},
                       Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = UI::CreateWidget(scene, name, parent ? parent : canvasObject->transform());
        RectTransform* rt = UI::RectOf(go);
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    }
    // A centred box image of the given size at the given offset from the parent's centre.
    Image* Box(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        return Widget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)->AddComponent<Image>();
    }

    // One frame of the game loop (without drawing): input edges fed before it count in it.
    void Frame(float dt = 1.0f / 60.0f) {
        Time::BeginFrame(dt);
        GameLoop::RunPhases(scene, false);
        Input::BeginFrame();
    }
    // Moves the pointer (screen pixels) and runs a frame.
    void MoveTo(Vector2 p) {
        Input::SetPointerPosition(p);
        Frame();
    }
    void PressAt(Vector2 p) {
        Input::SetPointerPosition(p);
        Input::PointerDown(0);
        Frame();
    }
    void ReleaseAt(Vector2 p) {
        Input::SetPointerPosition(p);
        Input::PointerUp(0);
        Frame();
    }
    void ClickAt(Vector2 p) {
        PressAt(p);
        ReleaseAt(p);
    }
    // Screen point of a reference-space offset from the screen centre.
    Vector2 ScreenPoint(Vector2 referenceOffset) const {
        return Vector2(qf::Screen::width(), qf::Screen::height()) * 0.5f + referenceOffset * qf::Screen::referenceScale();
    }

    Scene scene{"ui test"};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace qf::test
