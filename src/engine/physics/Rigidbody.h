#pragma once
// Puts its object under physics control. A dynamic body (the default) falls with gravity, is
// pushed by contacts and forces, and moves its object after every physics step. A kinematic body
// (`isKinematic`) follows its object instead, wherever tweens or parenting move it, and pushes
// dynamic bodies out of its way. The body's shape is made of the colliders on the same object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode {
    Force,           // mass x acceleration, over the next step
    Acceleration,    // acceleration over the next step, whatever the mass
    Impulse,         // mass x velocity change, at once
    VelocityChange,  // velocity change at once, whatever the mass
};

// Axes a body may not move along or turn about: bit flags, combined with |.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

class Rigidbody : public Component {
    QF_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;
    void Reflect(FieldVisitor& v) override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping per second: speed is divided by (1 + drag x dt) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    // World-space velocity (units per second) and angular velocity (radians per second).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 worldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (radius 0: no
    // fall-off). `upwardsModifier` lowers the apparent centre of the blast, lifting bodies.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // True while enabled and active, with its body in the physics world.
    bool inWorld() const { return body_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0, 0, 0};  // kept while out of the world
    Vector3 angularVelocity_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

}  // namespace qf
