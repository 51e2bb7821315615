/*
 * Checks the arguments of ray queries, runs them over the world of each scene and orders the
 * results; it also drives stepping and changes the settings the worlds share. A query syncs a
 * world before casting into it, so objects moved since the last step are tested where they are
 * now. Changing gravity or the fixed step raises a revision number, which a world compares when it
 * next steps.
 */
#include "engine/physics/Physics.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {

void StepScenePhysics(Scene& scene) { Physics::Simulate(scene, Time::deltaTime()); }
QF_FRAME_SYSTEM(FramePhase::FixedUpdate, 0, "physics", StepScenePhysics);

// Unit direction, or false for a zero or broken one.
bool Normalized(const Vector3& v, Vector3& out) {
    const float len = glm::length(v);
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    out = v / len;
    return true;
}

// The comparison rejects a NaN distance as well as a negative one; infinity passes.
bool ValidQuery(const Vector3& origin, float maxDistance) {
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) && maxDistance >= 0.0f;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider.handle().index < b.collider.handle().index;  // a fixed order for ties
    });
}

}  // namespace

// One query runs through the worlds in turn, so a hit in one shortens the search in the next. When
// nothing is found, hit is left as it was.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    PhysicsWorld::RayQuery q;
    if (!ValidQuery(origin, maxDistance) || !Normalized(direction, q.direction)) return false;
    q.origin = origin;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.hitTriggers = queriesHitTriggers_;
    q.nearest = &hit;
    for (const auto& world : PhysicsWorld::All()) {
        world->Sync();
        world->CastRay(q);
    }
    return q.found;
}

size_t Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           std::vector<RaycastHit>& hits) {
    // Cleared before the arguments are checked, so a rejected query also leaves the list empty.
    hits.clear();
    PhysicsWorld::RayQuery q;
    if (!ValidQuery(origin, maxDistance) || !Normalized(direction, q.direction)) return 0;
    q.origin = origin;
    q.maxDistance = maxDistance;
    q.layerMask = layerMask;
    q.hitTriggers = queriesHitTriggers_;
    q.all = &hits;
    for (const auto& world : PhysicsWorld::All()) {
        world->Sync();
        world->CastRay(q);
    }
    SortByDistance(hits);
    return hits.size();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, layerMask, hits);
    return hits;
}

// From (0,0,0) to (3,4,0) the distance is 5 and Raycast normalises the direction to (0.6, 0.8, 0).
// Equal end points have no direction and report no hit.
bool Physics::Linecast(const Vector3& from, const Vector3& to, uint32_t layerMask, RaycastHit& hit) {
    return Raycast(from, to - from, glm::length(to - from), layerMask, hit);
}

size_t Physics::LinecastAll(const Vector3& from, const Vector3& to, uint32_t layerMask, std::vector<RaycastHit>& hits) {
    return RaycastAll(from, to - from, glm::length(to - from), layerMask, hits);
}

std::vector<RaycastHit> Physics::LinecastAll(const Vector3& from, const Vector3& to, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    LinecastAll(from, to, layerMask, hits);
    return hits;
}

void Physics::Simulate(Scene& scene, float deltaTime) {
    PhysicsWorld* world = PhysicsWorld::Find(scene);
    if (!world) return;
    world->Simulate(deltaTime);
    // Comes last because it may destroy the world.
    PhysicsWorld::ReleaseIfEmpty(world);
}

void Physics::SetGravity(const Vector3& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Log::Error("Physics: gravity must be finite; keeping the current gravity");
        return;
    }
    gravity_ = g;
    ++settingsRevision_;
}

void Physics::SetFixedTimeStep(float seconds) {
    // Written as a negated range test so that NaN is refused too.
    if (!(seconds >= 1e-4f && seconds <= 1.0f)) {
        Log::Error("Physics: fixed time step " + std::to_string(seconds) +
                   " s is outside 0.0001 to 1 s; keeping " + std::to_string(fixedTimeStep_));
        return;
    }
    fixedTimeStep_ = seconds;
    ++settingsRevision_;
}

// Values below 1 become 1, since otherwise no step could run. Simulate reads this setting
// directly, so the revision need not change.
void Physics::SetMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = std::max(1, steps); }

void Physics::SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

void Physics::ResetSettings() {
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    fixedTimeStep_ = 1.0f / 60.0f;
    maxStepsPerFrame_ = 10;
    queriesHitTriggers_ = true;
    ++settingsRevision_;
}

}  // namespace qf
