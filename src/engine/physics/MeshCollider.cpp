/*
 * Collides with a mesh, either as its convex hull or as its exact triangles. PrepareShape picks
 * the mesh and fetches its MeshShape into shape_, and the other methods work from that, so it has
 * to run before CreateShape. Without a shape there is no Bullet shape, no volume and no ray hit.
 * ShapeOutdated compares revisions to notice a mesh edited in place.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/RayTests.h"
#include "engine/render/Mesh.h"
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

namespace qf {

QF_REGISTER_COMPONENT(MeshCollider);

namespace {
// Scale with no axis at zero, so that Bullet can divide by it.
Vector3 SafeScale(const Vector3& s) {
    Vector3 r;
    // copysign keeps a mirrored axis mirrored: -0.00001 becomes -0.0001, not 0.0001.
    for (int i = 0; i < 3; ++i) r[i] = std::fabs(s[i]) < shapes::kMinExtent ? std::copysign(shapes::kMinExtent, s[i]) : s[i];
    return r;
}
}  // namespace

void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    std::shared_ptr<Mesh> mesh = sharedMesh_;
    bool convex = convex_;
    v.Field("sharedMesh", mesh);
    v.Field("convex", convex);
    if (v.isReading()) {
        if (v.wasRead("sharedMesh")) SetSharedMesh(mesh);
        if (v.wasRead("convex")) SetConvex(convex);
    }
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::shared_ptr<Mesh> MeshCollider::mesh() const {
    // An assigned mesh wins; otherwise the meshSource hook, if set, supplies one for the object.
    if (sharedMesh_) return sharedMesh_;
    return meshSource && gameObject() ? meshSource(*gameObject()) : nullptr;
}

void MeshCollider::PrepareShape() {
    meshInUse_ = mesh();
    // Same mesh at the same revision: the MeshShape at hand still fits, and a change of scale or
    // convexity alone does not fetch it again.
    if (shape_ && meshInUse_ && shape_->mesh() == meshInUse_.get() && shape_->revision() == meshInUse_->revision)
        return;
    shape_.reset();
    if (!meshInUse_) return;  // nothing to collide with yet
    std::string error;
    shape_ = MeshShape::For(meshInUse_, error);
    // Remembers the mesh and revision that failed, so repeated rebuilds log the error once, and an
    // edited mesh that fails again is reported anew.
    if (!shape_ && (reportedMesh_ != meshInUse_.get() || reportedRevision_ != meshInUse_->revision)) {
        reportedMesh_ = meshInUse_.get();
        reportedRevision_ = meshInUse_->revision;
        Log::Error("MeshCollider on '" + gameObject()->transform()->Path() + "': " + error +
                   "; the collider has no shape");
    }
}

bool MeshCollider::ShapeOutdated() const {
    // Catches a newly assigned mesh that PrepareShape has not taken up yet.
    if (sharedMesh_ != meshInUse_ && sharedMesh_) return true;
    return meshInUse_ && shape_ && shape_->revision() != meshInUse_->revision;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, bool dynamic) const {
    if (!shape_) return nullptr;
    const Vector3 s = SafeScale(scale);
    // A moving body gets the hull even when convex is off, because Bullet's triangle mesh shape is
    // meant for static objects.
    if (dynamic || convex_) {
        const std::vector<Vector3>& points = shape_->hullPoints();
        auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(points.data()),
                                                        static_cast<int>(points.size()), static_cast<int>(sizeof(Vector3)));
        hull->setLocalScaling(bt::ToBt(s));
        // The margin follows the thinnest scaled side of the bounds. The floor at kMinExtent keeps
        // it above zero for a flat mesh.
        const Vector3 half = glm::abs((shape_->boundsMax() - shape_->boundsMin()) * s) * 0.5f;
        hull->setMargin(shapes::HullMarginFor(std::max(std::min(half.x, std::min(half.y, half.z)), shapes::kMinExtent)));
        return hull;
    }
    // This wrapper only points at the triangles and adds the scale, so they must outlive it.
    return std::make_unique<btScaledBvhTriangleMeshShape>(shape_->triangles(), bt::ToBt(s));
}

Vector3 MeshCollider::MassCenter(const Vector3& scale) const {
    if (!shape_) return Vector3(0.0f);
    // The middle of the bounds stands in for the true centroid, so uneven vertex density does not
    // shift it.
    return (shape_->boundsMin() + shape_->boundsMax()) * 0.5f * scale;
}

float MeshCollider::Volume(const Vector3& scale) const {
    if (!shape_) return 0.0f;
    // Volume of the scaled bounding box, an upper limit for the solid: a mesh spanning (1, 2, 3)
    // at scale 2 counts as 48.
    const Vector3 s = glm::abs((shape_->boundsMax() - shape_->boundsMin()) * scale);
    return s.x * s.y * s.z;
}

Bounds MeshCollider::ComputeBounds(const Pose& pose) const {
    // Without a shape the bounds shrink to a point at the object's position.
    if (!shape_) return Bounds(pose.position, Vector3(0.0f));
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    const glm::mat3 absR(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    const Vector3 localCenter = (shape_->boundsMin() + shape_->boundsMax()) * 0.5f * pose.scale;
    const Vector3 localHalf = glm::abs((shape_->boundsMax() - shape_->boundsMin()) * pose.scale) * 0.5f;
    Bounds b;
    b.center = pose.position + pose.rotation * localCenter;
    b.extents = absR * localHalf;
    return b;
}

bool MeshCollider::IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance,
                                float& t, Vector3& normal) const {
    if (!shape_) return false;
    const Vector3 s = pose.scale;
    // The ray is divided by the scale below, so an axis flattened to zero cannot be hit.
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f || std::fabs(s.z) < 1e-12f) return false;
    // Into the mesh's own space; t keeps measuring world distance along the ray.
    const Quaternion inv = glm::inverse(pose.rotation);
    const Vector3 lo = (inv * (origin - pose.position)) / s;
    // ld must not be normalised. At scale 2 a world direction (1, 0, 0) becomes (0.5, 0, 0), so t
    // = 4 reaches local 2, which is world 4.
    const Vector3 ld = (inv * dir) / s;
    // Clip to the mesh's bounds (padded a little) so the tree walks a short segment.
    const Vector3 pad = (shape_->boundsMax() - shape_->boundsMin()) * 1e-3f + Vector3(1e-5f);
    float t0, t1;
    if (!raytest::ClipToBox(lo, ld, shape_->boundsMin() - pad, shape_->boundsMax() + pad, maxDistance, t0, t1))
        return false;
    Vector3 localNormal;
    if (!shape_->Raycast(lo, ld, t0, t1, t, localNormal)) return false;
    // Normals divide by the scale where points multiply, or they would tilt off the surface: at
    // scale (2, 1, 1) the local normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    Vector3 n = pose.rotation * (localNormal / s);
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : -dir;
    // The reported normal faces back along the ray, whichever way the triangle is wound.
    if (glm::dot(n, dir) > 0.0f) n = -n;
    normal = n;
    return true;
}

}  // namespace qf
