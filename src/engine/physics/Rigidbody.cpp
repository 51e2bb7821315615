/*
 * Holds a physics object's settings and motion and passes them on to its Bullet body. The setters
 * store the value first and then notify the physics world if there is one, so they also work
 * before the component is enabled. Velocities come from the body while it exists and from the
 * stored copies otherwise, while forces and torques need a body and are dropped without one.
 * Enabling joins the scene's physics world; disabling, destruction and the destructor share one
 * path out of it. The code here only reads world_ and body_, and checks them before use.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(Rigidbody);

namespace {
// One NaN or infinite component fails the whole vector, so callers drop it entirely instead of
// applying the good axes.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Rigidbody::~Rigidbody() {
    // Normally gone already (OnDisable); never leave the world pointing at a dead body.
    OnDisable();
}

// Locals start with the current values, so the same field list serves reading and writing. On
// reading, just the fields that were found go through the setters, which validate them and notify
// the world; a missing field leaves its setting alone.
void Rigidbody::Reflect(FieldVisitor& v) {
    float mass = mass_, drag = drag_, angularDrag = angularDrag_;
    bool useGravity = useGravity_, isKinematic = isKinematic_;
    int constraints = constraints_;
    Vector3 velocity = this->velocity(), angularVelocity = this->angularVelocity();
    v.Field("mass", mass);
    v.Field("drag", drag);
    v.Field("angularDrag", angularDrag);
    v.Field("useGravity", useGravity);
    v.Field("isKinematic", isKinematic);
    v.Field("constraints", constraints);
    v.Field("velocity", velocity);
    v.Field("angularVelocity", angularVelocity);
    if (v.isReading()) {
        if (v.wasRead("mass")) SetMass(mass);
        if (v.wasRead("drag")) SetDrag(drag);
        if (v.wasRead("angularDrag")) SetAngularDrag(angularDrag);
        if (v.wasRead("useGravity")) SetUseGravity(useGravity);
        if (v.wasRead("isKinematic")) SetIsKinematic(isKinematic);
        if (v.wasRead("constraints")) SetConstraints(constraints);
        if (v.wasRead("velocity")) SetVelocity(velocity);
        if (v.wasRead("angularVelocity")) SetAngularVelocity(angularVelocity);
    }
    v.Method("WakeUp", this, &Rigidbody::WakeUp);
    v.Method("Sleep", this, &Rigidbody::Sleep);
    v.Method("IsSleeping", this, &Rigidbody::IsSleeping);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN fails too, since NaN > 0 is false. Zero,
    // negative and infinite masses are also refused, which keeps the division by mass_ in AddForce
    // defined.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody on '" + (gameObject() ? gameObject()->name() : std::string()) + "': mass " +
                   std::to_string(mass) + " is not a positive number; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (world_) world_->RigidbodyChanged(this, true);
}

void Rigidbody::SetDrag(float drag) {
    // Unlike a bad mass, a bad drag does not keep the old value: negative, NaN and infinite input
    // all become 0.
    drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (world_) world_->RigidbodyChanged(this, true);
}

void Rigidbody::SetConstraints(int constraints) {
    // Drops bits that are not freeze flags. FreezeAll is 126, so 131 (128 + 2 + 1) is stored as 2,
    // FreezePositionX.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    SettingsChanged();
}

// For settings that pass false to the world; mass and the kinematic switch pass true instead.
void Rigidbody::SettingsChanged() {
    if (world_) world_->RigidbodyChanged(this, false);
}

Vector3 Rigidbody::velocity() const { return body_ ? bt::FromBt(body_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v)) return;
    velocity_ = v;
    if (!body_) return;
    body_->body->setLinearVelocity(bt::ToBt(v));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    body_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? bt::FromBt(body_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w)) return;
    angularVelocity_ = w;
    if (!body_) return;
    body_->body->setAngularVelocity(bt::ToBt(w));
    body_->body->activate(true);
}

// Without a body, the object's own position stands in for the centre of mass.
Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) {
        if (world_) world_->Sync();
        return bt::FromBt(body_->body->getCenterOfMassPosition());
    }
    return transform()->position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || isKinematic_ || !Finite(force)) return;
    btRigidBody* b = body_->body.get();
    const btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        // With mass 2 and an input of 10, this applies a force of 20, while Impulse below adds a
        // velocity of 5 and VelocityChange adds 10.
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        // setLinearVelocity does not apply the linear factor as applyCentralForce does, so it is
        // multiplied in here; an axis whose factor is 0 gets no push.
        case ForceMode::Impulse: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor() / mass_); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || isKinematic_ || !Finite(torque)) return;
    btRigidBody* b = body_->body.get();
    const btVector3 t = bt::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        // Bullet keeps the inverse inertia tensor, so it is inverted back to turn an angular
        // acceleration into a torque.
        case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!body_ || isKinematic_) return;
    const Vector3 centre = worldCenterOfMass();
    // The lowered centre sets the direction only; fall-off uses the true position. For a body 4
    // units to the side with a modifier of 3, away is (4, 3, 0) and the direction (0.8, 0.6, 0).
    // With radius 10 the fall-off is 1 - 4/10 = 0.6.
    const Vector3 blast = position - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 away = centre - blast;
    const float distance = glm::length(centre - position);
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const float len = glm::length(away);
    // A body right at the lowered centre has no direction away from it, so it is pushed straight
    // up instead of dividing by zero.
    const Vector3 dir = len > 1e-6f ? away / len : Vector3(0.0f, 1.0f, 0.0f);
    AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return body_ && !body_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) body_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_) return;
    // Velocities are cleared first, or the body would resume its old motion when woken.
    body_->body->setLinearVelocity(btVector3(0, 0, 0));
    body_->body->setAngularVelocity(btVector3(0, 0, 0));
    body_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() { PhysicsWorld::ForScene(*gameObject()->scene()).AddRigidbody(this); }

void Rigidbody::OnDisable() {
    // The local copy keeps the world at hand after the removal. The release check comes last
    // because this body may have been what kept the world from being empty.
    if (PhysicsWorld* w = world_) {
        w->RemoveRigidbody(this);
        PhysicsWorld::ReleaseIfEmpty(w);
    }
}

void Rigidbody::OnDestroy() { OnDisable(); }

}  // namespace qf
