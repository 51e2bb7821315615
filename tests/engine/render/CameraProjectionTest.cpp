// Camera projection as data: fields of view from the physical lens, zoom by sensor width, lens
// shift, and the screen/world round trip. No display needed.
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include <cmath>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Cameras are set up on a 450 x 800 portrait screen and their answers compared with the pinhole
// formulas worked out by hand in each test. The fixture sets the global Screen size, and its two
// helpers add either a plain camera or one with a physical lens to the scene. Most checks go
// through WorldToScreenPoint, whose x and y are pixels from the bottom-left and whose z is depth,
// and then through its inverses or the projection matrix. The last tests turn to which cameras
// count as main or active and which layers a camera draws.
constexpr float kW = 450, kH = 800;

class CameraProjection : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(static_cast<int>(kW), static_cast<int>(kH)); }
    // Screen is global, so the reference size is put back for tests outside this fixture.
    void TearDown() override { Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight); }

    Camera* MakeCamera(const std::string& name = "Camera") {
        GameObject* go = scene.CreateGameObject(name);
        return go->AddComponent<Camera>();
    }
    // The sensor height stays at 24 throughout; the tests vary only the width, which sets the
    // zoom.
    Camera* Physical(float sensorWidth, float focal) {
        Camera* c = MakeCamera();
        c->usePhysicalProperties = true;
        c->sensorSize = {sensorWidth, 24};
        c->focalLength = focal;
        return c;
    }

    // GoogleTest builds a new fixture for each test, so each has its own scene. The static
    // Camera::main and GetAllCameras would give wrong answers here if cameras of an earlier test
    // were still found.
    Scene scene{"projection"};
};

float Deg(float rad) { return rad * 180.0f / 3.14159265358979f; }

TEST_F(CameraProjection, HorizontalFieldOfViewComesFromSensorWidthAndFocalLength) {
    struct Case {
        float sensorWidth, focal;
    };
    for (const Case& k : {Case{36, 50}, Case{36, 20}, Case{24, 50}, Case{18, 60}, Case{36, 10}}) {
        Camera* c = Physical(k.sensorWidth, k.focal);
        // For 36 / 50 the half angle has tangent 36 / 100 = 0.36, which gives about 39.6 degrees.
        const float h = 2 * Deg(std::atan(k.sensorWidth / (2 * k.focal)));
        EXPECT_NEAR(c->horizontalFieldOfView(), h, 1e-3f) << k.sensorWidth << " / " << k.focal;
        // The vertical field follows from the window's aspect, not from the sensor height.
        const float v = 2 * Deg(std::atan(std::tan(h / 2 * 3.14159265f / 180) / (kW / kH)));
        EXPECT_NEAR(c->verticalFieldOfView(), v, 1e-3f);
        EXPECT_NEAR(Camera::FocalLengthToFieldOfView(k.focal, k.sensorWidth), h, 1e-3f);
    }
}

TEST_F(CameraProjection, PlainFieldOfViewIsVertical) {
    Camera* c = MakeCamera();
    c->fieldOfView = 60;
    EXPECT_NEAR(c->verticalFieldOfView(), 60, 1e-3f);
    // The same relation the other way round: tan 30 x 0.5625 is about 0.325, so 60 degrees of
    // height give about 36 of width.
    const float h = 2 * Deg(std::atan(std::tan(30 * 3.14159265f / 180) * kW / kH));
    EXPECT_NEAR(c->horizontalFieldOfView(), h, 1e-3f);
}

TEST_F(CameraProjection, NarrowingTheSensorZoomsIn) {
    // A point off the axis moves away from the centre by 36 / d when the sensor narrows to d.
    Camera* c = Physical(36, 50);
    // The point must lie off both axes, or the offsets that the ratios below divide by would be
    // zero.
    const Vector3 p(0.7f, -0.4f, 20);
    const Vector3 wide = c->WorldToScreenPoint(p);
    for (float d : {30.0f, 24.0f, 12.0f}) {
        c->sensorSize.x = d;
        const Vector3 narrow = c->WorldToScreenPoint(p);
        EXPECT_NEAR((narrow.x - kW / 2) / (wide.x - kW / 2), 36 / d, 1e-3f) << d;
        EXPECT_NEAR((narrow.y - kH / 2) / (wide.y - kH / 2), 36 / d, 1e-3f) << d;
        // 36 / 100 is the sensor width over twice the focal length, so the bound is the field
        // before narrowing.
        EXPECT_LT(c->horizontalFieldOfView(), 2 * Deg(std::atan(36.0f / 100)));
    }
}

TEST_F(CameraProjection, LensShiftSlidesThePictureAndTiltsTheCentreRay) {
    struct Case {
        Vector2 shift;
    };
    for (const Case& k : {Case{{0.1f, 0}}, Case{{-0.2f, 0}}, Case{{0, 0.15f}}, Case{{0.3f, -0.25f}}, Case{{1.1f, 1.1f}}}) {
        Camera* c = Physical(36, 50);
        c->lensShift = k.shift;
        // What lies straight ahead slides against the shift by shift x frustum size.
        const Vector3 ahead = c->WorldToScreenPoint({0, 0, 50});
        // A shift of 0.1 moves the point from 225 to 225 - 45 = 180. A shift of 1.1 puts it at
        // -270, so positions off the screen must come back unclamped.
        EXPECT_NEAR(ahead.x, kW / 2 - k.shift.x * kW, 1e-2f);
        EXPECT_NEAR(ahead.y, kH / 2 - k.shift.y * kH, 1e-2f);
        EXPECT_NEAR(ahead.z, 50, 1e-4f);
        // The ray through the middle of the screen leans the way of the shift.
        const Ray r = c->ScreenPointToRay({kW / 2, kH / 2});
        // These are half extents of the frustum at depth 1, 0.36 and 0.64. The shift is a fraction
        // of the full extent, hence the factor 2 below: 0.1 leans the ray by 0.072 in x.
        const float halfW = 36.0f / 100, halfH = halfW / (kW / kH);
        const Vector3 expected = glm::normalize(Vector3(k.shift.x * 2 * halfW, k.shift.y * 2 * halfH, 1));
        EXPECT_NEAR(r.direction.x, expected.x, 1e-4f);
        EXPECT_NEAR(r.direction.y, expected.y, 1e-4f);
        EXPECT_NEAR(r.direction.z, expected.z, 1e-4f);
    }
}

TEST_F(CameraProjection, ScreenToWorldInvertsWorldToScreenWithShift) {
    struct Case {
        Vector3 position, euler;
        Vector2 shift;
        bool physical;
        Vector3 world;
    };
    const Case cases[] = {
        {{0, 6.8f, 0}, {0, 0, 0}, {0, 0}, true, {3, 2, 200}},
        {{0, 6.8f, 0}, {0, 0, 0}, {0.4f, -0.3f}, true, {-12, 20, 150}},
        {{1, 2, 3}, {-20, 30, 0}, {-1.1f, 1.1f}, true, {5, -1, 40}},
        {{0, 1.1f, 133.5f}, {-20, 0, 0}, {0.05f, 0.02f}, false, {0, 0, 160}},
        {{-4, 0, 0}, {10, -45, 15}, {0.2f, 0}, false, {-10, 3, 8}},
    };
    for (const Case& k : cases) {
        Camera* c = k.physical ? Physical(36, 50) : MakeCamera();
        c->transform()->SetPosition(k.position);
        c->transform()->SetEulerAngles(k.euler);
        c->lensShift = k.shift;
        const Vector3 s = c->WorldToScreenPoint(k.world);
        const Vector3 back = c->ScreenToWorldPoint(s);
        // The tolerance grows with distance, since float error does too: a point about 200 units
        // away may be off by 0.2.
        EXPECT_NEAR(glm::distance(back, k.world), 0, 1e-3f * glm::length(k.world - k.position));
        // The depth is measured along the camera's forward axis.
        EXPECT_NEAR(s.z, glm::dot(k.world - k.position, c->transform()->forward()), 1e-3f);
        // The ray through that pixel passes through the point.
        const Ray r = c->ScreenPointToRay({s.x, s.y});
        const Vector3 toPoint = k.world - r.origin;
        // With a direction of unit length this is the sine of the angle between the ray and the
        // point, so the check does not depend on where along the line the ray starts.
        EXPECT_NEAR(glm::length(glm::cross(r.direction, toPoint)) / glm::length(toPoint), 0, 1e-4f);
    }
}

TEST_F(CameraProjection, AimPointAtDepth200MovesWithTheShift) {
    // The aim: the world point under the screen centre 200 units deep moves across the world as the
    // shift grows, while the camera keeps its orientation.
    Camera* c = Physical(36, 50);
    c->transform()->SetPosition({0, 6.8f, 0});
    // The third component is the depth in world units, not a value from the depth buffer.
    const Vector3 centre(kW / 2, kH / 2, 200);
    const Vector3 still = c->ScreenToWorldPoint(centre);
    EXPECT_NEAR(still.x, 0, 1e-3f);
    EXPECT_NEAR(still.y, 6.8f, 1e-3f);
    EXPECT_NEAR(still.z, 200, 1e-3f);
    c->lensShift = {0.1f, 0.05f};
    const Vector3 moved = c->ScreenToWorldPoint(centre);
    // The expected move is 0.1 x 0.72 x 200 = 14.4 in x and 0.05 x 1.28 x 200 = 12.8 in y; the
    // bounds ask only for the direction and a clear amount.
    EXPECT_GT(moved.x, 1.0f);
    EXPECT_GT(moved.y, 6.8f + 0.5f);
    EXPECT_NEAR(moved.z, 200, 1e-3f);
}

TEST_F(CameraProjection, ProjectionMatrixAgreesWithWorldToScreenPoint) {
    // The GPU draws with projectionMatrix x worldToCameraMatrix; the pixel it lands on must be the
    // one WorldToScreenPoint reports.
    for (bool ortho : {false, true}) {
        Camera* c = Physical(30, 45);
        c->orthographic = ortho;
        c->transform()->SetPosition({2, 3, -5});
        c->transform()->SetEulerAngles({15, -20, 5});
        c->lensShift = {0.2f, -0.1f};
        const Vector3 world(1, 4, 12);
        const Vector4 clip = c->projectionMatrix() * c->worldToCameraMatrix() * Vector4(world, 1);
        // The divide by w gives the perspective; afterwards -1 to 1 maps onto 0 to the screen
        // size. Y needs no flip because both systems count upwards.
        const Vector3 ndc = Vector3(clip) / clip.w;
        const Vector3 s = c->WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * kW, s.x, 1e-2f);
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * kH, s.y, 1e-2f);
        // Strictly between -1 and 1 is OpenGL's clip range, so the point is not cut by the near or
        // far plane.
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

TEST_F(CameraProjection, RenderTextureCameraMeasuresItsTexture) {
    Camera* c = MakeCamera();
    c->targetTexture = Texture::CreateRenderTarget(200, 100);
    EXPECT_EQ(c->pixelWidth(), 200);
    EXPECT_EQ(c->pixelHeight(), 100);
    // A point on the axis lands in the middle of the 200 x 100 texture, not at the window's centre
    // of 225, 400.
    const Vector3 s = c->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 100, 1e-3f);
    EXPECT_NEAR(s.y, 50, 1e-3f);
}

TEST_F(CameraProjection, MainIsTheHighestEnabledCameraDrawingTheWorldToTheWindow) {
    Camera* world = MakeCamera("World");
    world->depth = 0;
    Camera* overlay = MakeCamera("Aim");
    overlay->depth = 5;
    overlay->cullingMask = 1 << 10;  // the bow layer only
    Camera* preview = MakeCamera("Preview");
    preview->depth = 20;
    preview->targetTexture = Texture::CreateRenderTarget(64, 64);
    // Both others have a greater depth and still lose: one draws only layer 10, the other draws
    // into a texture.
    EXPECT_EQ(Camera::main(), world);

    Camera* arrow = MakeCamera("Arrow");
    arrow->depth = 10;
    // 9729 = 8192 + 1024 + 512 + 1. It shares layer 10 with the overlay, so the remaining layers
    // are what let this camera qualify.
    arrow->cullingMask = 9729;  // layers 0, 9, 10 and 13
    EXPECT_EQ(Camera::main(), arrow);
    arrow->SetEnabled(false);
    EXPECT_EQ(Camera::main(), world);
    world->gameObject()->SetActive(false);
    // Two cameras are still active, yet neither qualifies, so callers must be ready for null.
    EXPECT_EQ(Camera::main(), nullptr);

    std::vector<Camera*> all;
    Camera::GetAllCameras(all);
    // Unlike main, this list includes overlay and texture cameras; it leaves out the disabled one
    // and the one on an inactive object.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], overlay);
    EXPECT_EQ(all[1], preview);
}

TEST_F(CameraProjection, CullingMaskSelectsLayers) {
    Camera* c = MakeCamera();
    c->cullingMask = 9729;
    for (int layer : {0, 9, 10, 13}) EXPECT_TRUE(c->RendersLayer(layer)) << layer;
    // -1 and 32 lie outside the 32 bits of the mask. Shifting by them is undefined in C++, so they
    // need a range check first.
    for (int layer : {1, 5, 8, 11, 12, 31, -1, 32}) EXPECT_FALSE(c->RendersLayer(layer)) << layer;
}

}  // namespace
}  // namespace qf
