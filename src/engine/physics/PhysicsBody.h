#pragma once
// One Bullet body and the colliders it carries: either a Rigidbody's (every non-trigger collider
// on its object, as a compound) or a single static collider's. Physics internals.
#include "engine/core/Math.h"
#include <cstdint>
#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace qf {

class Collider;
class Rigidbody;
class Transform;

struct PhysicsBody {
    PhysicsBody();
    ~PhysicsBody();

    bool isDynamic() const;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // Rigidbody bodies only
    Rigidbody* rigidbody = nullptr;             // the owner, or nullptr for a static collider
    Transform* transform = nullptr;
    std::vector<Collider*> colliders;           // in the object's component order
    std::vector<Collider*> childColliders;      // the compound's children, by child index
    Vector3 centerOfMass{0, 0, 0};  // body origin relative to the object's, in object axes, scaled
    Vector3 scale{1, 1, 1};         // lossy scale the shapes were built for
    uint32_t version = 0;           // transform version last placed or written back
    size_t index = 0;               // slot in the world's body list
    Vector3 velocityBeforeStep{0, 0, 0};
    bool inWorld = false;   // added to the Bullet world
    bool dirty = true;      // shapes, mass or flags must be rebuilt
    bool placed = false;    // has a pose; until then there is no motion to derive velocity from
    bool wasActive = false; // awake at the last write-back
    bool moved = false;     // static or kinematic: placed or rebuilt since the last step
    bool refused = false;   // left out of the world: its pose or size is beyond what Bullet takes
};

}  // namespace qf
