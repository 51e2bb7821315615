#pragma once
// One hit of a ray cast.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace qf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;  // the collider's object
    Ref<Transform> transform;    // that object's transform
    Ref<Rigidbody> rigidbody;    // the Rigidbody carrying the collider, if any
    Vector3 point{0, 0, 0};      // where the ray enters the collider
    Vector3 normal{0, 0, 0};     // surface normal there, facing the ray's origin
    float distance = 0.0f;       // from the ray's origin to `point`
};

}  // namespace qf
