/*
 * Reduces a capsule to a radius and a segment between its cap centres. Dimensions works these out
 * from the fields and the scale; CreateShape and Volume use them directly, while Ends places the
 * segment in the world for the bounds and the ray test. Each setter that accepts its value reports
 * it through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RayTests.h"
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace qf {

QF_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Vector3 c = center_;
    float r = radius_, h = height_;
    int d = direction_;
    v.Field("center", c);
    v.Field("radius", r);
    v.Field("height", h);
    v.Field("direction", d);
    // Only fields present in the data go through their setters, so partial data leaves the others
    // as they were, and a direction that is read gets the same range check as one set from code.
    if (v.isReading()) {
        if (v.wasRead("center")) SetCenter(c);
        if (v.wasRead("radius")) SetRadius(r);
        if (v.wasRead("height")) SetHeight(h);
        if (v.wasRead("direction")) SetDirection(d);
    }
}

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    // direction_ indexes vector components in Dimensions and Ends, so a value outside 0 to 2 must
    // never be stored.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + (gameObject() ? gameObject()->name() : std::string()) +
                   "': direction " + std::to_string(axis) + " is not 0 (X), 1 (Y) or 2 (Z); keeping " +
                   std::to_string(direction_));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
    // a is the capsule's own axis; b and c are the two across it.
    const int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
    // The larger cross scale wins, so the section stays round. Radius 0.5 and height 2 along Y at
    // scale (1, 3, 2) give radius 1, height 6 and half segment 2.
    radius = std::fabs(radius_) * shapes::MaxAbs(scale[b], scale[c]);
    const float height = std::fabs(height_ * scale[a]);
    // A height below twice the radius leaves no segment, and the capsule becomes a sphere.
    halfSegment = std::max(0.0f, 0.5f * height - radius);
}

void CapsuleCollider::Ends(const Pose& pose, Vector3& a, Vector3& b, float& radius) const {
    float half;
    Dimensions(pose.scale, radius, half);
    Vector3 axis(0.0f);
    axis[direction_] = half;
    const Vector3 c = pose.position + pose.rotation * ShapeCenter(pose.scale);
    const Vector3 offset = pose.rotation * axis;
    a = c - offset;
    b = c + offset;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale, bool) const {
    float radius, half;
    Dimensions(scale, radius, half);
    radius = std::max(radius, shapes::kMinExtent);
    switch (direction_) {
        // Bullet's height is the distance between the cap centres, without the caps, hence twice
        // the half segment.
        case 0: return std::make_unique<btCapsuleShapeX>(radius, 2.0f * half);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, 2.0f * half);
        default: return std::make_unique<btCapsuleShape>(radius, 2.0f * half);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r, half;
    Dimensions(scale, r, half);
    // A cylinder plus the two caps as one sphere: radius 1 and half segment 2 give pi * (4 + 4/3),
    // about 16.8.
    return math::kPi * r * r * (2.0f * half + 4.0f / 3.0f * r);
}

Bounds CapsuleCollider::ComputeBounds(const Pose& pose) const {
    Vector3 a, b;
    float r;
    Ends(pose, a, b, r);
    return Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
}

bool CapsuleCollider::IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance,
                                   float& t, Vector3& normal) const {
    Vector3 a, b;
    float r;
    Ends(pose, a, b, r);
    return raytest::Capsule(origin, dir, a, b, r, maxDistance, t, normal);
}

}  // namespace qf
