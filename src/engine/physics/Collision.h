#pragma once
// What Component::OnCollisionEnter receives: the other party of a contact that has just begun.
// Sent after the physics step, on the main thread, to every component of both objects.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace qf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Ref<Collider> collider;        // the other collider
    Ref<GameObject> gameObject;    // its object
    Ref<Transform> transform;      // its transform
    Ref<Rigidbody> rigidbody;      // the Rigidbody carrying it, if any
    Ref<Collider> thisCollider;    // the receiving object's collider in this contact
    Vector3 point{0, 0, 0};        // first contact point, world space
    Vector3 normal{0, 0, 0};       // contact normal, pointing from the other collider toward this object
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus this one's, just before they met
};

}  // namespace qf
