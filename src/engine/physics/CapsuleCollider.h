#pragma once
// A capsule around `center` (object space): `height` end to end including the rounded caps,
// lying along the object's X, Y or Z axis (`direction` 0, 1 or 2).
#include "engine/physics/Collider.h"

namespace qf {

class CapsuleCollider : public Collider {
    QF_COMPONENT(CapsuleCollider)
public:
    void Reflect(FieldVisitor& v) override;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0 = X, 1 = Y, 2 = Z

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool dynamic) const override;
    Vector3 ShapeCenter(const Vector3& scale) const override { return center_ * scale; }
    float Volume(const Vector3& scale) const override;
    bool CanCreepIntoRolling() const override { return true; }
    Bounds ComputeBounds(const Pose& pose) const override;
    bool IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance, float& t,
                      Vector3& normal) const override;

private:
    // Scaled radius and half the distance between the cap centres.
    void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;
    void Ends(const Pose& pose, Vector3& a, Vector3& b, float& radius) const;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace qf
