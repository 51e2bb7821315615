/*
 * Turns a camera's lens settings into matrices and into conversions between world points, camera
 * space and target pixels. Extents() reduces each kind of lens to four view edges, and
 * projectionMatrix, WorldToScreenPoint and ScreenToCamera all work from those edges, so the
 * picture and screen picking agree. Pixels come in through pixelRect(), which also gives the
 * aspect that Extents() needs. Cameras enter and leave RenderRegistry as they are enabled and
 * disabled, and main() and GetAllCameras() read that list.
 */
#include "engine/render/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Texture.h"
#include <algorithm>
#include <cmath>

namespace qf {

// Repeats the removal done in OnDisable, so the registry's raw pointer cannot outlast the camera.
Camera::~Camera() { RenderRegistry::Remove(this); }

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("usePhysicalProperties", usePhysicalProperties);
    v.Field("focalLength", focalLength);
    v.Field("sensorSize", sensorSize);
    v.Field("lensShift", lensShift);
    v.Field("gateFit", gateFit);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
    v.Field("cullingMask", cullingMask);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("rect", rect);
    v.Field("targetTexture", targetTexture);
    v.Method("WorldToScreenPoint", this, &Camera::WorldToScreenPoint);
    v.Method("ScreenToWorldPoint", this, &Camera::ScreenToWorldPoint);
}

void Camera::OnEnable() { RenderRegistry::Add(this); }
void Camera::OnDisable() { RenderRegistry::Remove(this); }

Vector4 Camera::pixelRect() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    // The size is cut where it would pass the right or top edge: in a 450 pixel wide window, x 0.5
    // with width 1 gives 225 pixels from x = 225. The one pixel minimum keeps aspect() and
    // ScreenToCamera from dividing by zero.
    const Vector4 r = glm::clamp(rect, Vector4(0), Vector4(1));
    return {r.x * w, r.y * h, std::max(1.0f, std::min(r.z, 1.0f - r.x) * w), std::max(1.0f, std::min(r.w, 1.0f - r.y) * h)};
}

float Camera::aspect() const {
    const Vector4 r = pixelRect();
    return r.z / r.w;
}

// Half the sensor over the focal length is the tangent of half the angle: a 24 mm extent at 50 mm
// gives 2 atan(0.24), about 27 degrees.
float Camera::FocalLengthToFieldOfView(float focal, float sensorExtent) {
    return 2.0f * std::atan(sensorExtent / (2.0f * std::max(focal, 1e-4f))) * math::kRad2Deg;
}

float Camera::FieldOfViewToFocalLength(float fov, float sensorExtent) {
    // The clamp stays below 180 degrees, where the tangent of the half angle has no finite value.
    return sensorExtent / (2.0f * std::tan(std::clamp(fov, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad));
}

Vector4 Camera::Extents() const {
    const float a = aspect();
    float halfW, halfH;
    if (orthographic) {
        halfH = std::max(orthographicSize, 1e-5f);
        halfW = halfH * a;
    } else if (usePhysicalProperties) {
        const float f = std::max(focalLength, 1e-4f);
        if (gateFit == GateFit::Vertical) {
            halfH = sensorSize.y / (2.0f * f);
            halfW = halfH * a;
        } else {
            // The default 36 mm sensor at 50 mm gives halfW = 0.36; on a 450 x 800 target (aspect
            // 0.5625) halfH becomes 0.64.
            halfW = sensorSize.x / (2.0f * f);
            halfH = halfW / a;
        }
    } else {
        halfH = std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad);
        halfW = halfH * a;
    }
    // A view of zero width or height would make projectionMatrix and WorldToScreenPoint divide by
    // zero.
    halfW = std::max(halfW, 1e-6f);
    halfH = std::max(halfH, 1e-6f);
    // 2 * halfW is the full width, so a shift of 0.5 moves the centre by halfW and the edges run
    // from 0 to 2 * halfW.
    const float cx = lensShift.x * 2.0f * halfW, cy = lensShift.y * 2.0f * halfH;
    return {cx - halfW, cx + halfW, cy - halfH, cy + halfH};
}

float Camera::horizontalFieldOfView() const {
    const Vector4 e = Extents();
    // Uses half the distance between the edges, not the edges themselves, so lens shift does not
    // change the reported angle.
    return 2.0f * std::atan((e.y - e.x) * 0.5f) * math::kRad2Deg;
}

float Camera::verticalFieldOfView() const {
    const Vector4 e = Extents();
    return 2.0f * std::atan((e.w - e.z) * 0.5f) * math::kRad2Deg;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The conjugate of a unit quaternion is its inverse; the translation by minus the position
    // applies first, then this rotation.
    const Matrix4 rot = glm::mat4_cast(glm::conjugate(t->rotation()));
    return rot * glm::translate(Matrix4(1.0f), -t->position());
}

Matrix4 Camera::projectionMatrix() const {
    const Vector4 e = Extents();
    const float l = e.x, r = e.y, b = e.z, t = e.w;
    // Keeps near above zero and far beyond near, so f - n never vanishes in the depth terms below.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    Matrix4 p(0.0f);
    if (orthographic) {
        p[0][0] = 2.0f / (r - l);
        p[3][0] = -(r + l) / (r - l);
        p[1][1] = 2.0f / (t - b);
        p[3][1] = -(t + b) / (t - b);
        // Maps depth n to -1 and f to +1, linearly in between.
        p[2][2] = 2.0f / (f - n);
        p[3][2] = -(f + n) / (f - n);
        p[3][3] = 1.0f;
        return p;
    }
    // x_ndc = (2 x/z - (r + l)) / (r - l) with l..r the edge tangents; w = z.
    p[0][0] = 2.0f / (r - l);
    p[2][0] = -(r + l) / (r - l);
    p[1][1] = 2.0f / (t - b);
    p[2][1] = -(t + b) / (t - b);
    // After the divide by w = z, depth n again lands on -1 and f on +1. The term is positive
    // because the camera looks along +Z.
    p[2][2] = (f + n) / (f - n);
    p[3][2] = -2.0f * f * n / (f - n);
    p[2][3] = 1.0f;
    return p;
}

// The result is not clamped to the viewport. A point behind the camera comes back with negative z
// and mirrored x and y, so callers must check z.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 c = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    const Vector4 e = Extents();
    float tx = c.x, ty = c.y;
    if (!orthographic) {
        // A depth near zero is replaced by a tiny one of the same sign, so the division stays
        // finite.
        const float z = std::fabs(c.z) < 1e-7f ? (c.z < 0 ? -1e-7f : 1e-7f) : c.z;
        tx /= z;
        ty /= z;
    }
    const Vector4 px = pixelRect();
    const float u = (tx - e.x) / (e.y - e.x), v = (ty - e.z) / (e.w - e.z);
    return {px.x + u * px.z, px.y + v * px.w, c.z};
}

// Inverse of the pixel step in WorldToScreenPoint. Perspective edges are tangents, so they scale
// with the depth s.z; orthographic ones are already scene units.
Vector3 Camera::ScreenToCamera(const Vector3& s) const {
    const Vector4 px = pixelRect();
    const Vector4 e = Extents();
    const float tx = e.x + (s.x - px.x) / px.z * (e.y - e.x);
    const float ty = e.z + (s.y - px.y) / px.w * (e.w - e.z);
    if (orthographic) return {tx, ty, s.z};
    return {tx * s.z, ty * s.z, s.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ScreenToCamera(screen);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Transform* t = transform();
    const float n = std::max(nearClipPlane, 1e-4f);
    Vector3 dir = ScreenToCamera({screen.x, screen.y, 1.0f});
    // Orthographic rays are parallel: the pixel moves only the origin, which lies on the near
    // plane for both kinds of lens.
    if (orthographic) dir = Vector3(0, 0, 1);
    const Vector3 origin = t->position() + t->rotation() * ScreenToCamera({screen.x, screen.y, n});
    return {origin, glm::normalize(t->rotation() * dir)};
}

bool Camera::drawsWorld() const { return !targetTexture && RendersLayer(0); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison lets the camera listed first win when depths are equal.
    for (Camera* c : RenderRegistry::cameras())
        if (c->drawsWorld() && (!best || c->depth > best->depth)) best = c;
    return best;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.assign(RenderRegistry::cameras().begin(), RenderRegistry::cameras().end());
    // A stable insertion sort: a handful of cameras, and no allocation every frame.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

QF_REGISTER_COMPONENT(Camera);

}  // namespace qf
