/*
 * Declares the box as one centre and one size in object space, with scale and pose passed into
 * each calculation, so the stored fields never depend on where the object is.
 */
#pragma once
// A box of `size` around `center` (object space), scaled and turned with its object.
#include "engine/physics/Collider.h"

namespace qf {

class BoxCollider : public Collider {
    QF_COMPONENT(BoxCollider)
public:
    void Reflect(FieldVisitor& v) override;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool dynamic) const override;
    // Scaled but not yet turned; the callers that need a world position apply the rotation
    // themselves.
    Vector3 ShapeCenter(const Vector3& scale) const override { return center_ * scale; }
    float Volume(const Vector3& scale) const override;
    Bounds ComputeBounds(const Pose& pose) const override;
    bool IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance, float& t,
                      Vector3& normal) const override;

private:
    // The absolute value keeps mirrored objects valid: size 2 at scale -3 gives a half extent of
    // 3.
    Vector3 HalfExtents(const Vector3& scale) const { return glm::abs(size_ * scale) * 0.5f; }

    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace qf
