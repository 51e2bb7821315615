// A camera's own lamp: a directional light with `ownCamera` set lights only what that camera draws,
// and never stands in for the scene's sun. Drawn by the real renderer on a private Xvfb display.
#include "support/ScreenshotWindow.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Render.h"
#include <gtest/gtest.h>
#include <memory>

namespace qf {
namespace {

class CameraLamp : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        scene_ = std::make_unique<Scene>("lamps");
        box_ = scene_->CreateGameObject("Box");
        box_->transform()->SetPosition({0, 0, 6});
        PrimitiveShape shape;
        shape.type = "box";
        shape.size = {8, 8, 1};
        box_->AddComponent<MeshFilter>()->SetShape(shape);
        box_->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", Color::White()));
        // The sun shines along +Z, straight onto the box's face; the lamp along -Z, onto its back.
        sun_ = scene_->CreateGameObject("Sun")->AddComponent<Light>();
        left_ = Camera("Left", {0, 0, 0.5f, 1});
        right_ = Camera("Right", {0.5f, 0, 0.5f, 1});
        GameObject* lamp = scene_->CreateGameObject("Lamp", right_->transform());
        lamp->transform()->SetLocalEulerAngles({0, 180, 0});
        lamp_ = lamp->AddComponent<Light>();
        lamp_->ownCamera = Ref<qf::Camera>(right_);
    }
    void TearDown() override {
        scene_.reset();
        RenderSettings::Reset();
        window_.Stop();
    }
    qf::Camera* Camera(const char* name, Vector4 rect) {
        auto* c = scene_->CreateGameObject(name)->AddComponent<qf::Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color::Black();
        c->rect = rect;
        return c;
    }

    test::ScreenshotWindow window_;
    std::unique_ptr<Scene> scene_;
    GameObject* box_ = nullptr;
    Light *sun_ = nullptr, *lamp_ = nullptr;
    qf::Camera *left_ = nullptr, *right_ = nullptr;
};

TEST_F(CameraLamp, TheSunIsTheFirstLightWithoutACameraOfItsOwn) {
    EXPECT_EQ(Light::main(), sun_);
    EXPECT_EQ(Light::ForCamera(*left_), sun_);
    EXPECT_EQ(Light::ForCamera(*right_), lamp_);
    sun_->SetEnabled(false);
    EXPECT_EQ(Light::main(), nullptr);  // the lamp never becomes the sun
    EXPECT_EQ(Light::ForCamera(*left_), nullptr);
    EXPECT_EQ(Light::ForCamera(*right_), lamp_);
}

TEST_F(CameraLamp, ALampLightsOnlyItsOwnCamerasPicture) {
    if (!test::ScreenshotWindow::Available()) GTEST_SKIP() << "Xvfb is not installed; no screenshot tests";
    std::string why;
    ASSERT_TRUE(window_.Start(160, 80, &why)) << why;
    const test::Picture p = window_.Draw(*scene_);
    ASSERT_FALSE(p.empty());
    // The left camera sees the face lit by the sun, the right one sees it unlit by its lamp.
    const uint8_t* lit = p.At(40, 40);
    const uint8_t* unlit = p.At(120, 40);
    EXPECT_GT(lit[0], 200);
    EXPECT_LT(unlit[0], lit[0] - 100);
    // Turned to face the box, the lamp lights the right picture as the sun lights the left one.
    lamp_->transform()->SetLocalEulerAngles({0, 0, 0});
    const test::Picture q = window_.Draw(*scene_);
    EXPECT_NEAR(q.At(120, 40)[0], q.At(40, 40)[0], 3);
}

}  // namespace
}  // namespace qf
