#pragma once
// The physics of one scene: a Bullet world with the scene's colliders and bodies, its fixed-step
// clock and its contact bookkeeping. Created when the first collider or body of the scene is
// enabled, deleted when the last one leaves. Game code uses Physics (queries, settings) and the
// components; this class is the module's engine room.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace qf {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Scene;
struct Collision;
struct PhysicsBody;
struct RaycastHit;

class PhysicsWorld {
public:
    static PhysicsWorld& ForScene(Scene& scene);
    static PhysicsWorld* Find(const Scene& scene);
    static const std::vector<std::unique_ptr<PhysicsWorld>>& All();
    // Deletes the world once nothing is left in it (not while it is stepping).
    static void ReleaseIfEmpty(PhysicsWorld* world);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* scene() const { return scene_; }
    bool empty() const { return bodies_.empty(); }

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ShapeChanged(Collider* c);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    // Mass or kinematic flag changed: rebuild. Drag, gravity use or constraints: apply at once.
    void RigidbodyChanged(Rigidbody* rb, bool rebuild);

    // Advances by `deltaTime` seconds of game time in fixed steps; reports new contacts after.
    void Simulate(float deltaTime);
    // Places every collider whose object moved, scaled or changed shape. Cheap when nothing did.
    void Sync() { SyncAll(false); }

    struct RayQuery {
        Vector3 origin{0};
        Vector3 direction{0};  // unit length
        float maxDistance = 0.0f;
        uint32_t layerMask = 0;
        bool hitTriggers = true;
        std::vector<RaycastHit>* all = nullptr;  // every hit (unsorted), or
        RaycastHit* nearest = nullptr;           // only the nearest one
        bool found = false;
    };
    void CastRay(RayQuery& query);
    bool RaycastCollider(const Collider& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                         RaycastHit& hit);
    void TestCollider(const Collider& c, RayQuery& query);

private:
    struct PendingCollision {
        Ref<Collider> a, b;
        Vector3 point{0};
        Vector3 normalOnB{0};  // from b toward a
        Vector3 velocityA{0}, velocityB{0};
        uint64_t key = 0;
    };

    PhysicsBody* NewBody(Rigidbody* rb, Collider* lone);
    void DestroyBody(PhysicsBody* b);
    void TakeOut(PhysicsBody* b);  // out of the Bullet world, waking whatever rested on it
    void Rebuild(PhysicsBody* b, const Vector3& scale);
    void ApplyMass(PhysicsBody* b);
    void ApplySettings(PhysicsBody* b);
    void SyncAll(bool full);
    void SyncBody(PhysicsBody* b, bool full);
    void Place(PhysicsBody* b, const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // False, with the body taken out of the Bullet world and an error line (once), while one of
    // its colliders at this pose has a box that is not finite or reaches too far.
    bool Admissible(PhysicsBody* b, const Collider::Pose& pose);
    void PushOut(float step);
    void RestUnmovedColliders();
    void WriteBack();
    void DetectContacts();
    void DeliverCollisions();
    void Send(GameObject* go, const Collision& collision);
    void RefreshMovingIndex();
    Collider* ColliderOf(const PhysicsBody* b, int childIndex) const;
    Vector3 VelocityOf(const PhysicsBody* b) const;

    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;  // outlives the world that calls it
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    bool bodiesDirty_ = false;
    uint64_t syncedChangeCount_ = 0;
    uint32_t settingsRevision_ = 0;
    uint32_t nextColliderId_ = 0;
    size_t addedSinceOptimize_ = 0;
    double accumulator_ = 0.0;
    bool busy_ = false;  // stepping or delivering: no nested step, no deletion

    struct KinematicMove;
    std::vector<KinematicMove> kinematicMoves_;
    std::vector<PhysicsBody*> moving_;  // dynamic bodies in the Bullet world
    bool movingListStale_ = true;
    Bounds movingBounds_;  // around all of them
    bool movingBoundsStale_ = true;

    std::vector<uint64_t> touching_;      // collider pairs in contact after the last step, sorted
    std::vector<uint64_t> touchingNext_;
    std::vector<PendingCollision> events_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace qf
