/*
 * Turns a centre and a size into a Bullet box, a volume, world bounds and a ray test. All four get
 * their scaled half size from HalfExtents, and only the Bullet box is kept from going flat. The
 * setters store the value first and then call ShapeChanged, so a rebuild sees the new one.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RayTests.h"
#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace qf {

QF_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    Vector3 c = center_, s = size_;
    v.Field("center", c);
    v.Field("size", s);
    if (v.isReading()) {
        if (v.wasRead("center")) SetCenter(c);
        if (v.wasRead("size")) SetSize(s);
    }
}

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale, bool) const {
    // A size of (1, 0, 1) gets a half height of 0.0001 here, and the margin drops to a fifth of
    // that.
    const Vector3 half = glm::max(HalfExtents(scale), Vector3(shapes::kMinExtent));
    auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
    box->setMargin(shapes::MarginFor(std::min(half.x, std::min(half.y, half.z))));
    return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = HalfExtents(scale) * 2.0f;
    return s.x * s.y * s.z;
}

Bounds BoxCollider::ComputeBounds(const Pose& pose) const {
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    // With absolute rotation entries the product gives the tightest world box around the turned
    // one: halves (2, 1, 1) turned 90 degrees about Z become (1, 2, 1).
    const glm::mat3 absR(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    Bounds b;
    b.center = pose.position + pose.rotation * ShapeCenter(pose.scale);
    b.extents = absR * HalfExtents(pose.scale);
    return b;
}

bool BoxCollider::IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance,
                               float& t, Vector3& normal) const {
    const Vector3 c = pose.position + pose.rotation * ShapeCenter(pose.scale);
    return raytest::Box(origin, dir, c, pose.rotation, HalfExtents(pose.scale), maxDistance, t, normal);
}

}  // namespace qf
