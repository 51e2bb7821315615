#pragma once
// A sphere of `radius` around `center` (object space). Its radius scales with the largest axis of
// its object's lossy scale, so a sphere whose object is scaled up by a tween grows and pushes.
#include "engine/physics/Collider.h"

namespace qf {

class SphereCollider : public Collider {
    QF_COMPONENT(SphereCollider)
public:
    void Reflect(FieldVisitor& v) override;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool dynamic) const override;
    Vector3 ShapeCenter(const Vector3& scale) const override { return center_ * scale; }
    float Volume(const Vector3& scale) const override;
    Bounds ComputeBounds(const Pose& pose) const override;
    bool IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance, float& t,
                      Vector3& normal) const override;

private:
    float ScaledRadius(const Vector3& scale) const;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace qf
