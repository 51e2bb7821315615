/*
 * Copies components one for one in both directions, with no change of axes, units or scale.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's (physics internals only).
#include "engine/core/Math.h"
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace qf::bt {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// Bullet takes w last but the engine's constructor takes it first: identity (1, 0, 0, 0) there is
// (0, 0, 0, 1) here.
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
// A btTransform carries no scale, so an object's scale must go into the shape.
inline btTransform MakeTransform(const Quaternion& rotation, const Vector3& position) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace qf::bt
