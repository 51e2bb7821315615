/*
 * Ties a collider to its scene's physics world. Enabling adds it; disabling, destroying or
 * deleting it takes it out. A null world_ means it is in no world, and then queries return an
 * empty result and shape changes are not passed on. Queries call Sync on the world before they
 * read anything from it.
 */
#include "engine/physics/Collider.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace qf {

Collider::Collider() = default;
// The subclass part is already destroyed here, so this call runs Collider's own OnDisable and no
// override.
Collider::~Collider() {
    // Normally gone already (OnDisable); never leave the world pointing at a dead collider.
    OnDisable();
}

void Collider::Reflect(FieldVisitor& v) {
    bool trigger = isTrigger_;
    v.Field("isTrigger", trigger);
    if (v.isReading() && v.wasRead("isTrigger")) SetIsTrigger(trigger);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A trigger gets a body of its own; re-entering the world sorts that out.
    if (PhysicsWorld* w = world_) {
        w->RemoveCollider(this);
        w->AddCollider(this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject()->GetComponent<Rigidbody>();
    // A Rigidbody that is not in the world counts as none.
    return rb && rb->inWorld() ? rb : nullptr;
}

Bounds Collider::bounds() const {
    if (!world_) return Bounds();
    world_->Sync();
    return worldBounds_;
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit) const {
    if (!world_) return false;
    world_->Sync();
    return world_->RaycastCollider(*this, origin, direction, maxDistance, hit);
}

void Collider::OnEnable() { PhysicsWorld::ForScene(*gameObject()->scene()).AddCollider(this); }

void Collider::OnDisable() {
    // The local copy is still needed for ReleaseIfEmpty after the removal, which has to come first
    // for the world to be found empty. The world may be gone afterwards, so w must not be used
    // again.
    if (PhysicsWorld* w = world_) {
        w->RemoveCollider(this);
        PhysicsWorld::ReleaseIfEmpty(w);
    }
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::ShapeChanged() {
    if (world_) world_->ShapeChanged(this);
}

}  // namespace qf
