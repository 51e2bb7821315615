// The locker's 3D preview without a window: where its camera stands, what it draws into, how the
// models of each kind are laid out and how the turntable turns and breathes.
#include "support/MatchUIWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/match/UIManager.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UIEquipmentPanel.h"
#include <cmath>

namespace qf::test {
namespace {

class Preview : public MatchUIWorld {
protected:
    void SetUp() override {
        MatchUIWorld::SetUp();
        root().GaGameTitle->SetActive(false);
        panel_ = root().CreatePopUp(root().Prefab_UIEquipmentPanel);
        ASSERT_NE(panel_, nullptr);
        Step();
        ASSERT_TRUE(UIEquipmentPanel::_inst);
        ASSERT_TRUE(UIEquipmentPanel::_inst->_3DBow);
    }
    RawImageFor3DBow& preview() { return *UIEquipmentPanel::_inst->_3DBow; }
    Camera& camera() { return *preview().CameraFor3DBow; }
    Transform* holder() { return preview().Ga_Bow ? preview().Ga_Bow->transform() : nullptr; }
    static float Yaw(const Transform* t) {
        const Quaternion q = t->localRotation();
        const Vector3 f = q * Vector3(0, 0, 1);
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;  // 0 facing the camera's forward
    }
    GameObject* panel_ = nullptr;
};

TEST_F(Preview, ItsCameraStandsAloneFarBelowTheWorldAndDrawsOnlyThePreviewLayer) {
    Transform* t = camera().transform();
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_LT(t->position().y, -5000.0f);
    EXPECT_EQ(camera().cullingMask, 1 << RawImageFor3DBow::kPreviewLayer);
    EXPECT_LT(camera().farClipPlane, 500.0f);  // never reaches another preview's spot
    // Its own lamp lights it; the world keeps its sun.
    EXPECT_NE(Light::ForCamera(camera()), nullptr);
    EXPECT_EQ(Light::ForCamera(camera())->ownCamera.get(), &camera());
    EXPECT_NE(Light::main(), Light::ForCamera(camera()));
    // It draws into a render texture of the image's own size in pixels, which the image shows.
    ASSERT_TRUE(preview().texture());
    EXPECT_TRUE(preview().texture()->isRenderTarget);
    EXPECT_EQ(camera().targetTexture, preview().texture());
    EXPECT_EQ(preview().GetComponent<RawImage>()->texture, preview().texture());
    const Rect r = preview().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_EQ(preview().texture()->width(), static_cast<int>(std::round(r.width)));
    EXPECT_EQ(preview().texture()->height(), static_cast<int>(std::round(r.height)));
    // ... and follows the screen.
    Screen::SetSize(1080, 1920);
    Step(2);
    const Rect big = preview().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_GT(big.width, r.width);
    EXPECT_EQ(preview().texture()->width(), static_cast<int>(std::round(big.width)));
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST_F(Preview, ItsCameraDrawsOnlyWhileThePanelShows) {
    EXPECT_TRUE(camera().isActiveAndEnabled());
    panel_->SetActive(false);
    Step();
    EXPECT_FALSE(camera().isActiveAndEnabled());
    panel_->SetActive(true);
    Step();
    EXPECT_TRUE(camera().isActiveAndEnabled());
    Ref<GameObject> cam(camera().gameObject());
    Destroy(panel_);
    Step();
    EXPECT_FALSE(cam);
}

TEST_F(Preview, EachKindIsLaidOutInTheHolderOnThePreviewLayer) {
    struct Case {
        const char* model;
        EquipmentType kind;
        int copies;
        Vector3 firstAt;
        float scale;
    } cases[] = {{"Bow_3", EquipmentType::弓, 1, {0, 0, 0}, 1.0f},
                 {"Arrow_1002", EquipmentType::箭, 3, {-0.473f, -0.676f, 0}, 1.5f},
                 {"Aim_2002", EquipmentType::瞄准镜, 1, {0, 0, 0}, 2.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        preview().Set3DBow(c.model, c.kind);
        ASSERT_NE(holder(), nullptr);
        EXPECT_EQ(preview().NowBowNumber, c.model);
        EXPECT_EQ(holder()->parent(), camera().transform());
        EXPECT_EQ(holder()->localPosition(), Vector3(0, -1.28f, 10));
        ASSERT_EQ(holder()->childCount(), c.copies);
        Transform* first = holder()->GetChild(0);
        EXPECT_EQ(first->gameObject()->name(), c.model);
        EXPECT_NEAR(glm::length(first->localPosition() - c.firstAt), 0.0f, 2e-3f);
        EXPECT_NEAR(first->localScale().x, c.scale, 1e-5f);
        EXPECT_EQ(first->gameObject()->layer(), RawImageFor3DBow::kPreviewLayer);
        EXPECT_EQ(first->GetChild(0)->gameObject()->layer(), RawImageFor3DBow::kPreviewLayer);
    }
}

TEST_F(Preview, TheModelComesInTurningThenTurnsSlowlyAndBreathes) {
    preview().Set3DBow("Bow_2", EquipmentType::弓);
    EXPECT_NEAR(holder()->localScale().x, 3.0f, 1e-5f);
    Seconds(0.5f);
    EXPECT_NEAR(holder()->localScale().x, 2.15f, 0.05f);
    EXPECT_NEAR(std::fabs(Yaw(holder())), 180.0f, 3.0f);  // half of the first full turn
    Seconds(0.55f);
    EXPECT_NEAR(holder()->localScale().x, 1.3f, 1e-4f);
    // Then 720 degrees every 14 s: about a quarter turn in 1.75 s, the other way round.
    Seconds(1.75f);  // t = 2.8 s
    EXPECT_NEAR(Yaw(holder()), -90.0f, 8.0f);
    // The breath: after 6 s step 0 (1.3, unchanged), after 6 more step 1 grows to 2.0 over 1 s,
    // then back after 6 more.
    Seconds(12.5f);  // t = 15.3 s
    EXPECT_NEAR(holder()->localScale().x, 2.0f, 1e-3f);
    Seconds(7.0f);   // t = 22.3 s
    EXPECT_NEAR(holder()->localScale().x, 1.3f, 1e-3f);
}

TEST_F(Preview, TheSameNameChangesNothingAndANewOneRestartsTheTurntable) {
    preview().Set3DBow("Bow_2", EquipmentType::弓);
    Ref<GameObject> first = preview().Ga_Bow;
    Seconds(3.0f);
    const float yaw = Yaw(holder());
    preview().Set3DBow("Bow_2", EquipmentType::弓);
    EXPECT_TRUE(preview().Ga_Bow == first);
    EXPECT_NEAR(Yaw(holder()), yaw, 1e-3f);
    EXPECT_NEAR(holder()->localScale().x, 1.3f, 1e-4f);

    preview().Set3DBow("Bow_7", EquipmentType::弓);
    EXPECT_FALSE(preview().Ga_Bow == first);
    EXPECT_NEAR(holder()->localScale().x, 3.0f, 1e-5f);
    EXPECT_EQ(holder()->GetChild(0)->gameObject()->name(), "Bow_7");
    Step();
    EXPECT_FALSE(first);  // the old holder is gone
}

TEST_F(Preview, ANameWithoutAModelLeavesThePreviewEmptyAndSaysSo) {
    preview().Set3DBow("Bow_404", EquipmentType::弓);
    EXPECT_TRUE(Logged("no model named 'Bow_404'"));
    ASSERT_NE(holder(), nullptr);
    EXPECT_EQ(holder()->childCount(), 0);
}

}  // namespace
}  // namespace qf::test
