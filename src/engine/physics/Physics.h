#pragma once
// Physics: colliders, ray casts, rigid bodies and collision reports (on Bullet).
//
//   auto* box = go->AddComponent<BoxCollider>();       // also SphereCollider, CapsuleCollider,
//   box->SetSize({2, 1, 2});                           // MeshCollider (see their headers)
//   go->AddComponent<Rigidbody>()->AddForce({0, 5, 0}, ForceMode::Impulse);
//
//   RaycastHit hit;
//   if (Physics::Raycast(origin, direction, 100.0f, 1u << 9, hit)) ... hit.collider, hit.point
//   for (const RaycastHit& h : Physics::LinecastAll(from, to, 1u << 9)) ...   // nearest first
//
// Colliders sit on their object's layer (read at query time) and follow the object wherever
// tweens and parenting move or scale it. Disabled colliders and inactive objects are never hit.
// A ray reports each collider once, where it enters; a ray starting inside a solid collider does
// not report it, and mesh colliders are hit on their front faces only.
//
// Physics runs in fixed steps of game time (time scale 0 stops it) during the frame's FixedUpdate
// phase; dynamic bodies move their objects after the step, then Component::OnCollisionEnter
// reaches every component of both objects of each contact that began, once per collider pair
// (a pair needs a dynamic body; triggers report nothing). A Rigidbody carries the colliders of
// its own object; colliders on its child objects follow it as static colliders that it ignores.
// Each scene has its own world; queries look at every scene's world.
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include <cstdint>
#include <limits>
#include <vector>

namespace qf {

class Scene;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;  // layer mask: one bit per layer
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit of the ray within maxDistance on the mask's layers.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit);
    // Every hit of the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    // The same into a caller's vector (cleared first; no allocation once it has grown). Returns the count.
    static size_t RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                             std::vector<RaycastHit>& hits);
    // Segment forms: the ray from `from` toward `to`, no farther than `to`.
    static bool Linecast(const Vector3& from, const Vector3& to, uint32_t layerMask, RaycastHit& hit);
    static std::vector<RaycastHit> LinecastAll(const Vector3& from, const Vector3& to, uint32_t layerMask = kAllLayers);
    static size_t LinecastAll(const Vector3& from, const Vector3& to, uint32_t layerMask, std::vector<RaycastHit>& hits);

    // Advances the scene's physics by `deltaTime` seconds of game time. The FixedUpdate frame
    // system calls it with Time::deltaTime(); tests and tools may call it directly.
    static void Simulate(Scene& scene, float deltaTime);

    // Settings shared by every world.
    static Vector3 gravity() { return gravity_; }
    static void SetGravity(const Vector3& g);
    static float fixedTimeStep() { return fixedTimeStep_; }
    static void SetFixedTimeStep(float seconds);
    // Steps a single frame may run; time beyond them is dropped so that a slow frame cannot
    // snowball into slower ones.
    static int maxStepsPerFrame() { return maxStepsPerFrame_; }
    static void SetMaxStepsPerFrame(int steps);
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool hit);
    // Back to the defaults (tests).
    static void ResetSettings();
    static uint32_t settingsRevision() { return settingsRevision_; }

private:
    static inline Vector3 gravity_{0.0f, -9.81f, 0.0f};
    static inline float fixedTimeStep_ = 1.0f / 60.0f;
    static inline int maxStepsPerFrame_ = 10;
    static inline bool queriesHitTriggers_ = true;
    static inline uint32_t settingsRevision_ = 1;
};

}  // namespace qf
