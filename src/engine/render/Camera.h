#pragma once
// A view of the scene. Camera space is left-handed like the world: +X right, +Y up, +Z forward
// (the camera looks along its transform's +Z).
//
// Lens: a plain vertical field of view, or a physical camera (usePhysicalProperties) with a focal
// length and a sensor size in millimetres. With the horizontal gate fit the horizontal field of view
// is 2 atan(sensorWidth / (2 focalLength)) and the vertical one follows from the aspect, so a
// narrower sensor at the same focal length zooms in.
//
// Lens shift is in sensor-size units: (sx, sy) moves the frustum by sx frustum widths and sy frustum
// heights. sx > 0 shows more of the right: the picture slides left and the centre ray tilts right.
// It applies to both lens kinds.
//
// Screen points are pixels of the camera's target (the window, or targetTexture) with the origin at
// the bottom-left; their z is the camera-space depth.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include <memory>
#include <vector>

namespace qf {

class Texture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class GateFit { Vertical = 1, Horizontal = 2 };

class Camera : public Component {
    QF_COMPONENT(Camera)
public:
    ~Camera() override;

    // ---- lens --------------------------------------------------------------------------------
    float fieldOfView = 60.0f;  // vertical, degrees; used when not physical
    bool usePhysicalProperties = false;
    float focalLength = 50.0f;     // mm
    Vector2 sensorSize{36, 24};    // mm, width x height
    Vector2 lensShift{0, 0};       // sensor-size units
    GateFit gateFit = GateFit::Horizontal;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, scene units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // ---- drawing -----------------------------------------------------------------------------
    float depth = 0.0f;  // draw order: higher draws later, on top
    int cullingMask = -1;  // bit n set: objects on layer n are drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vector4 rect{0, 0, 1, 1};  // viewport, fractions of the target: x, y, width, height
    std::shared_ptr<Texture> targetTexture;  // draws into this texture instead of the window

    void Reflect(FieldVisitor& v) override;

    // ---- projection --------------------------------------------------------------------------
    // The viewport in target pixels: x, y, width, height.
    Vector4 pixelRect() const;
    float pixelWidth() const { return pixelRect().z; }
    float pixelHeight() const { return pixelRect().w; }
    float aspect() const;
    // The fields of view in effect (degrees), from the lens and the aspect.
    float horizontalFieldOfView() const;
    float verticalFieldOfView() const;

    // World to camera space (+Z forward); scale of the transform is ignored.
    Matrix4 worldToCameraMatrix() const;
    // Camera space to GL clip space (w = camera depth for perspective), lens shift included.
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // (x, y) in pixels, z the camera-space depth of the point wanted.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    bool RendersLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }
    bool drawsWorld() const;

    // The camera that draws the world now: the enabled camera with the highest depth that draws the
    // default layer (0) to the window. nullptr when there is none.
    static Camera* main();
    // Every enabled camera, lowest depth first (render-texture cameras are included).
    static void GetAllCameras(std::vector<Camera*>& out);

    static float FocalLengthToFieldOfView(float focalLength, float sensorExtent);
    static float FieldOfViewToFocalLength(float fieldOfViewDegrees, float sensorExtent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Tangents of the view edges at unit depth (or extents for orthographic): left, right, bottom, top.
    Vector4 Extents() const;
    Vector3 ScreenToCamera(const Vector3& screen) const;
};

}  // namespace qf
