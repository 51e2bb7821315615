/*
 * Gives the collider base a sphere: its Bullet shape, volume, bounds and ray test. All four take
 * their size from ScaledRadius, so they follow the object's scale together. The setters store the
 * new value and then report it through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RayTests.h"
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace qf {

QF_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Vector3 c = center_;
    float r = radius_;
    v.Field("center", c);
    v.Field("radius", r);
    if (v.isReading()) {
        if (v.wasRead("center")) SetCenter(c);
        if (v.wasRead("radius")) SetRadius(r);
    }
}

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

// A negative radius counts as positive: -0.5 under scale (1, 2, 3) gives 1.5.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
    return std::fabs(radius_) * shapes::MaxAbs(scale.x, scale.y, scale.z);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale, bool) const {
    // The kMinExtent floor applies to the Bullet shape alone; volume, bounds and ray tests use the
    // radius as it is.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(scale), shapes::kMinExtent));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * math::kPi * r * r * r;
}

Bounds SphereCollider::ComputeBounds(const Pose& pose) const {
    const float r = ScaledRadius(pose.scale);
    // Rotation matters only for an offset centre; the box itself is 2r along each axis.
    return Bounds(pose.position + pose.rotation * ShapeCenter(pose.scale), Vector3(2.0f * r));
}

bool SphereCollider::IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance,
                                  float& t, Vector3& normal) const {
    const Vector3 c = pose.position + pose.rotation * ShapeCenter(pose.scale);
    return raytest::Sphere(origin, dir, c, ScaledRadius(pose.scale), maxDistance, t, normal);
}

}  // namespace qf
