#pragma once
// Base of BoxCollider, SphereCollider, CapsuleCollider and MeshCollider: a solid shape on its
// object's layer that follows the object wherever tweens or parenting move it, is found by ray
// casts while enabled and active, and collides with moving bodies. A Rigidbody on the same object
// carries its colliders; without one the collider is static (moving it still pushes bodies).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include <memory>

class btCollisionShape;

namespace qf {

class PhysicsWorld;
class Rigidbody;
struct PhysicsBody;
struct RaycastHit;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    void Reflect(FieldVisitor& v) override;

    // A trigger is found by ray casts (see Physics::SetQueriesHitTriggers) but pushes nothing and
    // reports no collisions.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The Rigidbody on this object, when it is in the world (nullptr for a static collider).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; empty while the collider is disabled or inactive.
    Bounds bounds() const;
    // Casts a ray against this collider alone.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const;

    // World pose the collider is placed at: object position and rotation, and its lossy scale.
    struct Pose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses call this after a field that changes the shape.
    void ShapeChanged();

    // Called before CreateShape when the shape is (re)built.
    virtual void PrepareShape() {}
    // True when the shape's source data changed behind the collider's back (an edited mesh).
    virtual bool ShapeOutdated() const { return false; }
    // The Bullet shape for an object of this lossy scale, in the collider's frame (see
    // ShapeCenter); `dynamic` when a moving Rigidbody carries it. nullptr when there is none.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool dynamic) const = 0;
    // Origin of the shape's frame in object axes, relative to the object's origin, scaled.
    virtual Vector3 ShapeCenter(const Vector3& scale) const = 0;
    // Centre of the solid (for the body's centre of mass), same frame as ShapeCenter.
    virtual Vector3 MassCenter(const Vector3& scale) const { return ShapeCenter(scale); }
    virtual float Volume(const Vector3& scale) const = 0;
    // Round shapes whose contacts Bullet finds by iteration; they get a little rolling resistance.
    virtual bool CanCreepIntoRolling() const { return false; }
    virtual Bounds ComputeBounds(const Pose& pose) const = 0;
    // Nearest entry of the world ray (unit direction) within maxDistance.
    virtual bool IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance,
                              float& t, Vector3& normal) const = 0;

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;  // set while enabled and active
    PhysicsBody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    Pose pose_;
    Bounds worldBounds_;
    uint32_t id_ = 0;  // unique within its world, for contact pairs
};

}  // namespace qf
