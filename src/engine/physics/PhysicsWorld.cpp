/*
 * Mirrors a scene's colliders and Rigidbodies into a Bullet world, steps it and carries the
 * results back. Adding, removing or changing a component mostly just marks its body dirty; the
 * next sync builds shapes and places bodies from their transforms. Simulate syncs, runs the fixed
 * steps while collecting new contacts, writes the poses of dynamic bodies back and only then calls
 * the collision handlers. Ray casts reach static and kinematic colliders through Bullet's
 * broadphase and dynamic ones through a separate list. Components and bodies point at each other
 * with raw pointers, which the membership methods must keep matched.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RayTests.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>

namespace qf {
namespace {

// Bullet multiplies the two frictions of a contact; this gives the usual 0.6 between two bodies.
constexpr float kFriction = 0.775f;
// A little resistance to rolling for the shapes whose Bullet contacts can otherwise start a body
// at rest rolling (capsules, hulls). Combined with the other party's friction.
constexpr float kRollingFriction = 0.01f;
// A body slower than this (units or radians per second) for two seconds falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Contact points closer than this count as touching for collision reports.
constexpr float kTouchDistance = 0.001f;
// Bullet moves overlapping bodies apart without giving them speed. A body that a static or
// kinematic collider moved or grew into is also sent off at up to this speed, so a growing
// collider shoves what it overlaps.
constexpr float kMaxPushOutSpeed = 10.0f;
// No collider reaches farther from the origin than this: Bullet's boxes and broad phase need finite
// numbers with room to add them up (a box at 3e38 corrupts its tree).
constexpr float kMaxWorldReach = 1e6f;

std::vector<std::unique_ptr<PhysicsWorld>>& Registry() {
    // Never destroyed: components of scenes that outlive static destruction still reach it.
    static auto* worlds = new std::vector<std::unique_ptr<PhysicsWorld>>();
    return *worlds;
}

// NewBody stores this pointer. It stays valid while bodies change slots, because the world's list
// holds them by unique_ptr.
PhysicsBody* BodyOf(const btCollisionObject* o) { return static_cast<PhysicsBody*>(o->getUserPointer()); }

// The same key comes out for either order: ids 7 and 3 both ways give 3 in the high half and 7 in
// the low half.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Damping that divides the speed by (1 + drag x step) each step, in Bullet's terms (Bullet scales
// the speed by (1 - damping)^step).
float DampingFor(float drag, float step) {
    // Zero, negative and NaN drag all mean no damping.
    if (!(drag > 0.0f)) return 0.0f;
    // With drag 1 and a step of 0.5 s, perStep is 1 / 1.5 = 0.667 and the damping 1 - 0.667^2 =
    // 0.556. Bullet then scales the speed by 0.444^0.5 = 0.667 per step, as wanted.
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / step), 0.0, 1.0));
}

// Moving bodies never collide with the static colliders on their own object or below it.
struct PairFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // An installed callback replaces Bullet's own group and mask test, so that test has to be
        // repeated here.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsBody* b0 = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b1 = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // Applies just where one side is a Rigidbody's body and the other a lone collider; two
        // Rigidbodies, even parent and child, still collide.
        if (b0->rigidbody && !b1->rigidbody && b1->transform->IsChildOf(b0->transform)) return false;
        if (b1->rigidbody && !b0->rigidbody && b0->transform->IsChildOf(b1->transform)) return false;
        return true;
    }
};

class RayCallback : public btBroadphaseRayCallback {
public:
    RayCallback(PhysicsWorld& world, PhysicsWorld::RayQuery& q) : world_(world), q_(q) {
        const Vector3& d = q.direction;
        // Bullet's box test needs the inverse direction and its signs. An axis the ray does not
        // move along gets a huge value instead of a division by zero.
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.0;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0;
        // An infinite maxDistance is allowed, so the limit is cut to a finite number.
        m_lambda_max = std::min(q.maxDistance, 1e30f);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (b->isDynamic()) return true;  // tested from their own bounds, see CastRay
        // A kinematic Rigidbody can carry several colliders under one broadphase box, so they are
        // tested one by one.
        for (const Collider* c : b->childColliders) world_.TestCollider(*c, q_);
        return true;
    }

private:
    PhysicsWorld& world_;
    PhysicsWorld::RayQuery& q_;
};

// The direction must have unit length, since t is stored directly as the distance.
void FillHit(const Collider& c, Rigidbody* rb, const Vector3& origin, const Vector3& dir, float t, const Vector3& n,
             RaycastHit& hit) {
    hit.collider = Ref<Collider>(const_cast<Collider*>(&c));
    hit.gameObject = Ref<GameObject>(c.gameObject());
    hit.transform = Ref<Transform>(c.transform());
    hit.rigidbody = Ref<Rigidbody>(rb);
    hit.point = origin + dir * t;
    hit.normal = n;
    hit.distance = t;
}

}  // namespace

// The path of one static or kinematic body over the steps of a frame, recorded when the frame runs
// more than one step.
struct PhysicsWorld::KinematicMove {
    PhysicsBody* body;
    btTransform from, to;
};

// Defined here, where the Bullet types that the unique_ptr members delete are complete.
PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;
bool PhysicsBody::isDynamic() const { return rigidbody && !rigidbody->isKinematic(); }

// ---- registry ------------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::ForScene(Scene& scene) {
    // The returned reference survives the registry growing, because the vector holds pointers to
    // the worlds; it ends when ReleaseIfEmpty drops the world.
    if (PhysicsWorld* w = Find(scene)) return *w;
    Registry().push_back(std::make_unique<PhysicsWorld>(scene));
    return *Registry().back();
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    for (const auto& w : Registry())
        if (w->scene_ == &scene) return w.get();
    return nullptr;
}

// This is the live list: creating or releasing a world while looping over it would invalidate the
// loop.
const std::vector<std::unique_ptr<PhysicsWorld>>& PhysicsWorld::All() { return Registry(); }

// A busy world is kept even when empty, because a collision handler may have removed its last
// component while Simulate is still running on it.
void PhysicsWorld::ReleaseIfEmpty(PhysicsWorld* world) {
    if (!world || !world->empty() || world->busy_) return;
    auto& reg = Registry();
    auto it = std::find_if(reg.begin(), reg.end(), [world](const auto& w) { return w.get() == world; });
    if (it != reg.end()) reg.erase(it);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The Bullet world keeps plain pointers to these parts and to the pair filter below, so they
    // must outlive it.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    pairFilter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Static colliders' boxes are refreshed when they move; Bullet need not redo them every step.
    world_->setForceUpdateAllAabbs(false);
    settingsRevision_ = Physics::settingsRevision();
    syncedChangeCount_ = Transform::changeCount();
}

// Components may outlive the world, so their back pointers are cleared; otherwise a later removal
// would reach into freed memory. Bodies leave the Bullet world before they are freed.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        for (Collider* c : b->colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
        }
        if (b->rigidbody) {
            b->rigidbody->world_ = nullptr;
            b->rigidbody->body_ = nullptr;
        }
    }
    bodies_.clear();
}

// ---- membership ----------------------------------------------------------------------------------

PhysicsBody* PhysicsWorld::NewBody(Rigidbody* rb, Collider* lone) {
    // Pass either a Rigidbody or a lone collider. The body starts without a shape, dirty and
    // outside the Bullet world; the next sync builds and adds it. For a Rigidbody, the caller sets
    // its body_ pointer.
    auto b = std::make_unique<PhysicsBody>();
    // Mass 0, no motion state and no shape: poses are set and read on the body directly, and
    // Rebuild fills in the rest.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
    info.m_friction = kFriction;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->rigidbody = rb;
    b->transform = rb ? rb->transform() : lone->transform();
    if (lone) {
        b->colliders.push_back(lone);
        lone->body_ = b.get();
    }
    b->index = bodies_.size();
    bodies_.push_back(std::move(b));
    bodiesDirty_ = true;
    return bodies_.back().get();
}

// Frees the slot by moving the last body into it: destroying slot 1 of 4 moves slot 3 to slot 1
// and updates its index, so the list order is not stable. Pointers from components to the
// destroyed body are left for the caller to replace.
void PhysicsWorld::DestroyBody(PhysicsBody* b) {
    TakeOut(b);
    const size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    // moving_ holds plain pointers to bodies, so it must be rebuilt before its next use.
    movingListStale_ = true;
}

void PhysicsWorld::TakeOut(PhysicsBody* b) {
    if (!b->inWorld) return;
    btRigidBody* body = b->body.get();
    // Wake whatever touches this body, or a sleeping body would hang in the air once its support
    // is gone. This must come before the removal, which discards the contacts that name the
    // neighbours.
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getBody0() == body) const_cast<btCollisionObject*>(m->getBody1())->activate();
        else if (m->getBody1() == body) const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
    world_->removeRigidBody(body);
    b->inWorld = false;
    movingListStale_ = true;
}

// A trigger gets a body of its own even on an object with a Rigidbody. A solid collider joins the
// Rigidbody's body if that is already in this world; otherwise it starts alone and AddRigidbody
// takes it over later.
void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    // A new id at each joining gives the collider new pair keys, so contacts from an earlier stay
    // in the world do not hide new ones.
    c->id_ = ++nextColliderId_;
    Rigidbody* rb = c->isTrigger() ? nullptr : c->gameObject()->GetComponent<Rigidbody>();
    if (rb && rb->world_ == this && rb->body_) {
        PhysicsBody* b = rb->body_;
        b->colliders.push_back(c);
        b->dirty = true;
        c->body_ = b;
        bodiesDirty_ = true;
    } else {
        NewBody(nullptr, c);
    }
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    PhysicsBody* b = c->body_;
    if (b->rigidbody) {
        // The compound still points at this collider's shape: keep the body out until rebuilt.
        TakeOut(b);
        b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), c));
        // The list still names the leaving collider. With the body outside the world and dirty, it
        // is filled again by the next Rebuild.
        b->childColliders.clear();
        b->dirty = true;
    } else {
        DestroyBody(b);
    }
    // The shape may go only now, after the body that used it has left the Bullet world.
    c->shape_.reset();
    c->body_ = nullptr;
    c->world_ = nullptr;
    c->worldBounds_ = Bounds();
    bodiesDirty_ = true;
}

// Marks the body and leaves the work to the next sync, so several changes in a row cost one
// rebuild.
void PhysicsWorld::ShapeChanged(Collider* c) {
    if (c->world_ != this) return;
    c->body_->dirty = true;
    bodiesDirty_ = true;
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
    if (rb->world_) return;
    PhysicsBody* b = NewBody(rb, nullptr);
    rb->world_ = this;
    rb->body_ = b;
    // The Rigidbody keeps its velocities itself while it is outside a world; RemoveRigidbody
    // copies them back the other way.
    b->body->setLinearVelocity(bt::ToBt(rb->velocity_));
    b->body->setAngularVelocity(bt::ToBt(rb->angularVelocity_));
    // Take over the static colliders already on the object.
    for (const auto& comp : rb->gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        // Triggers keep their own bodies, and colliders already carried by a Rigidbody stay where
        // they are.
        if (!c || c->world_ != this || c->isTrigger() || c->body_->rigidbody) continue;
        // The lone body goes before body_ is redirected, since body_ is the way to find it.
        DestroyBody(c->body_);
        c->body_ = b;
        b->colliders.push_back(c);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    if (rb->world_ != this) return;
    PhysicsBody* b = rb->body_;
    // Read before DestroyBody frees the Bullet body. The collider list is moved out below for the
    // same reason.
    rb->velocity_ = bt::FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = bt::FromBt(b->body->getAngularVelocity());
    std::vector<Collider*> colliders = std::move(b->colliders);
    DestroyBody(b);
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    // The colliders keep their world and id and just get lone bodies, so the pair keys of contacts
    // in progress stay the same.
    for (Collider* c : colliders) NewBody(nullptr, c);
}

// With rebuild set, the change waits for the next sync. Otherwise the settings are applied at once
// and the body is woken so that they take effect; a dirty body is skipped because Rebuild applies
// them anyway.
void PhysicsWorld::RigidbodyChanged(Rigidbody* rb, bool rebuild) {
    if (rb->world_ != this) return;
    PhysicsBody* b = rb->body_;
    if (rebuild) {
        b->dirty = true;
        bodiesDirty_ = true;
    } else if (!b->dirty) {
        ApplySettings(b);
        b->body->activate(true);
    }
}

// ---- shapes and placement ------------------------------------------------------------------------

void PhysicsWorld::Rebuild(PhysicsBody* b, const Vector3& scale) {
    // Shapes, mass and flags are changed outside the Bullet world, because Bullet works out a
    // body's box and collision group when it is added.
    TakeOut(b);
    btRigidBody* body = b->body.get();
    const bool dynamic = b->isDynamic();
    for (Collider* c : b->colliders) {
        c->PrepareShape();
        c->shape_ = c->CreateShape(scale, dynamic);
    }
    b->childColliders.clear();
    if (b->rigidbody) {
        float total = 0.0f;
        Vector3 sum(0.0f);
        for (const Collider* c : b->colliders) {
            if (!c->shape_) continue;
            // The small floor keeps the total above zero for flat shapes, so the division below
            // stays defined.
            const float v = std::max(c->Volume(scale), 1e-9f);
            sum += c->MassCenter(scale) * v;
            total += v;
        }
        // Volumes 3 and 1 with centres at x = 0 and x = 4 put the mass centre at (0 x 3 + 4 x 1) /
        // 4 = 1. Without shapes it stays at the object's origin.
        b->centerOfMass = total > 0.0f ? sum / total : Vector3(0.0f);
        // Colliders without a shape are left out. The order here must match the compound's child
        // indices, because ColliderOf maps one to the other.
        for (Collider* c : b->colliders)
            if (c->shape_) b->childColliders.push_back(c);
        const bool direct = b->childColliders.size() == 1 &&
                            glm::length(b->childColliders[0]->ShapeCenter(scale) - b->centerOfMass) < 1e-6f;
        if (direct) {
            // One collider centred on the mass centre: its shape serves without a compound.
            body->setCollisionShape(b->childColliders[0]->shape_.get());
            // Dropped after the new shape is set, so the body does not point at a freed compound.
            b->compound.reset();
        } else {
            // With no colliders the compound is empty, but the body is still added and can move.
            auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b->childColliders.size()));
            for (Collider* c : b->childColliders) {
                btTransform local;
                local.setIdentity();
                // Children are placed relative to the mass centre, because Bullet takes a body's
                // origin as its centre of mass.
                local.setOrigin(bt::ToBt(c->ShapeCenter(scale) - b->centerOfMass));
                compound->addChildShape(local, c->shape_.get());
            }
            body->setCollisionShape(compound.get());
            b->compound = std::move(compound);
        }
        ApplyMass(b);
    } else {
        Collider* c = b->colliders.front();
        // For a lone collider this is simply the offset of its shape from the object's origin,
        // which Place adds back.
        b->centerOfMass = c->ShapeCenter(scale);
        body->setCollisionShape(c->shape_.get());
        if (c->shape_) b->childColliders.push_back(c);
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Setting mass 0 above makes Bullet flag the body static, so that flag is cleared
        // afterwards. Lone colliders count as kinematic instead, which lets Bullet derive a speed
        // for them when their object moves.
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
    }
    // Runs after the shape and childColliders are set, because rolling friction and the sweep
    // radius are taken from them.
    ApplySettings(b);
    b->scale = scale;
    b->dirty = false;
    if (body->getCollisionShape()) {
        // Bullet picks the collision group from the flags at this moment, so they must be final. A
        // body whose collider gave no shape stays out of the world.
        world_->addRigidBody(body);
        b->inWorld = true;
        movingListStale_ = true;
        ++addedSinceOptimize_;
        body->activate(true);
        // Counts as moved even if the pose is unchanged, so that a collider that grew pushes what
        // it now overlaps.
        b->moved = true;
    }
}

void PhysicsWorld::ApplyMass(PhysicsBody* b) {
    btRigidBody* body = b->body.get();
    // Taken before setMassProps, which changes the static flag by itself for mass 0; writing these
    // flags back afterwards undoes that.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b->isDynamic()) {
        // Bullet treats mass 0 as immovable, so a dynamic body gets at least a tiny mass.
        const float mass = std::max(b->rigidbody->mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (!b->compound && !b->childColliders.empty()) b->childColliders[0]->shape_->calculateLocalInertia(mass, inertia);
        else if (b->compound && !b->childColliders.empty()) b->compound->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags);
    } else {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Refreshes the world-space inertia that Bullet derives from the values just set.
    body->updateInertiaTensor();
}

void PhysicsWorld::ApplySettings(PhysicsBody* b) {
    btRigidBody* body = b->body.get();
    // Without this flag, adding the body to the world would overwrite its gravity with the world's
    // own, and useGravity would have no effect.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b->isDynamic()) {
        body->setGravity(btVector3(0, 0, 0));
        return;
    }
    const Rigidbody* rb = b->rigidbody;
    const float step = Physics::fixedTimeStep();
    // The damping depends on the step length, so it has to be computed again when the fixed step
    // changes; Simulate does so through the settings revision.
    body->setDamping(DampingFor(rb->drag(), step), DampingFor(rb->angularDrag(), step));
    body->setGravity(rb->useGravity() ? bt::ToBt(Physics::gravity()) : btVector3(0, 0, 0));
    const int k = rb->constraints();
    body->setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                                    k & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                                    k & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f));
    body->setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
                                     k & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                                     k & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f));
    // The factors block later changes along frozen axes but not speed the body already has. With Y
    // frozen, (3, 2, 1) becomes (3, 0, 1).
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    const bool rolls = std::any_of(b->childColliders.begin(), b->childColliders.end(),
                                   [](const Collider* c) { return c->CanCreepIntoRolling(); });
    body->setRollingFriction(rolls ? kRollingFriction : 0.0f);
    // Small fast pieces sweep a sphere along their path so they do not pass through thin walls.
    if (const btCollisionShape* shape = body->getCollisionShape(); shape && !b->childColliders.empty()) {
        btTransform identity;
        identity.setIdentity();
        btVector3 lo, hi;
        shape->getAabb(identity, lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // Half extents of 0.5, 0.1 and 2 give r = 0.1, if that is above kMinExtent: a step that
        // moves the body farther than 0.1 sweeps a sphere of radius 0.09. The floor matters for
        // flat shapes, because Bullet takes a threshold of 0 as no sweeping.
        const float r = std::max(std::min(half.x(), std::min(half.y(), half.z())), shapes::kMinExtent);
        body->setCcdMotionThreshold(r);
        body->setCcdSweptSphereRadius(0.9f * r);
    }
}

// A full sync, as Simulate asks for, also checks for outdated shapes such as edited meshes.
// Otherwise nothing is done unless a transform changed or a body was marked.
void PhysicsWorld::SyncAll(bool full) {
    const uint64_t changes = Transform::changeCount();
    if (!full && changes == syncedChangeCount_ && !bodiesDirty_) return;
    // This flag is cleared and the change count read before the loop, so a change made while
    // syncing brings about another sync.
    bodiesDirty_ = false;
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i].get(), full);
    syncedChangeCount_ = changes;
    // Inserting many bodies one by one leaves Bullet's box tree lopsided, which slows ray casts
    // until steps have tidied it; rebuild it at once after a big batch (a scene load).
    if (addedSinceOptimize_ >= 32 && addedSinceOptimize_ * 4 >= bodies_.size()) {
        // With 40 bodies added, a world of 100 is tidied (160 >= 100) but a world of 500 is not
        // (160 < 500); there the count keeps growing until it is worth the cost.
        static_cast<btDbvtBroadphase*>(broadphase_.get())->optimize();
        addedSinceOptimize_ = 0;
    }
}

void PhysicsWorld::SyncBody(PhysicsBody* b, bool full) {
    Transform* t = b->transform;
    // The matrix is fetched before the version, in the same order as in WriteBack, so that the
    // versions match when nothing moved in between.
    const Matrix4& m = t->localToWorldMatrix();
    const uint32_t version = t->version();
    if (full && !b->dirty)
        for (const Collider* c : b->colliders)
            if (c->ShapeOutdated()) b->dirty = true;
    // An unchanged version means the object has not moved since it was last placed or written
    // back.
    if (!b->dirty && b->placed && version == b->version) return;
    const Vector3 position(m[3]);
    const Quaternion rotation = t->rotation();
    const Vector3 scale = t->lossyScale();
    if (!Admissible(b, Collider::Pose{position, rotation, scale})) {
        b->version = version;
        return;
    }
    // Shapes are built for one scale, so a new scale needs a rebuild, while a new position or
    // rotation only needs Place.
    if (b->dirty || scale != b->scale) Rebuild(b, scale);
    Place(b, position, rotation, scale);
    b->version = version;
}

// Decides whether the body's colliders lie within the reach Bullet can handle, and takes the body
// out of the world or lets it back in accordingly. A Rigidbody without colliders has no box to
// check and passes.
bool PhysicsWorld::Admissible(PhysicsBody* b, const Collider::Pose& pose) {
    const Collider* offender = nullptr;
    for (const Collider* c : b->colliders) {
        const Bounds box = c->ComputeBounds(pose);
        // The farthest coordinate on each axis: a centre at x = -900000 with an extent of 200000
        // reaches 1100000, which is past the limit.
        const Vector3 reach = glm::abs(box.center) + box.extents;
        // NaN fails the comparison as well.
        if (!(std::max(reach.x, std::max(reach.y, reach.z)) <= kMaxWorldReach) ||
            !(box.extents.x >= 0 && box.extents.y >= 0 && box.extents.z >= 0)) {
            offender = c;
            break;
        }
    }
    if (!offender) {
        if (b->refused) {
            b->refused = false;
            b->dirty = true;  // its shapes were dropped: build them again
            Log::Info("physics: the colliders of " + b->transform->Path() + " are back in the world");
        }
        return true;
    }
    if (!b->refused)
        Log::Error("physics: the " + std::string(offender->TypeName()) + " of " + b->transform->Path() +
                   " is left out: its box is not finite or reaches past " + std::to_string(static_cast<long>(kMaxWorldReach)) +
                   " units (position, scale or size)");
    // Also keeps the error above from being logged again at each sync while the body stays out.
    b->refused = true;
    // The body has to leave the world before the shapes it uses are freed.
    TakeOut(b);
    for (Collider* c : b->colliders) {
        c->shape_.reset();
        c->worldBounds_ = Bounds();
    }
    b->childColliders.clear();
    if (b->compound) {
        b->body->setCollisionShape(nullptr);
        b->compound.reset();
    }
    // Staying dirty makes later syncs check the body again, so it returns once its pose or size is
    // acceptable.
    b->dirty = true;
    return false;
}

// Moves the body to its object's pose and stores the pose and box that ray casts use. Shapes must
// already fit this scale, so SyncBody calls it after any Rebuild.
void PhysicsWorld::Place(PhysicsBody* b, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const Collider::Pose pose{position, rotation, scale};
    for (Collider* c : b->colliders) {
        c->pose_ = pose;
        c->worldBounds_ = c->ComputeBounds(pose);
    }
    btRigidBody* body = b->body.get();
    // The Bullet body sits at the mass centre. For an object at (10, 0, 0) turned 90 degrees about
    // Z, a centre at (0, 1, 0) turns into (-1, 0, 0) and the body goes to (9, 0, 0). WriteBack
    // reverses this.
    const btTransform tf = bt::MakeTransform(rotation, position + rotation * b->centerOfMass);
    body->setWorldTransform(tf);
    // Kinematic and static bodies keep their previous pose as the interpolation pose, from which
    // the step derives the speed they push with. Dynamic bodies are teleported.
    if (b->isDynamic() || !b->placed) body->setInterpolationWorldTransform(tf);
    if (b->placed || b->isDynamic()) body->activate(true);
    b->placed = true;
    b->moved = true;
    if (b->isDynamic()) movingBoundsStale_ = true;
    // The world is set not to refresh the boxes of sleeping bodies by itself, so a moved body's
    // box is updated here, before the next ray cast.
    if (b->inWorld) world_->updateSingleAabb(body);
}

// ---- stepping ------------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float deltaTime) {
    // busy_ turns away a nested call, for instance from a collision handler. The comparison also
    // rejects NaN.
    if (busy_ || !(deltaTime > 0.0f)) return;
    const float step = Physics::fixedTimeStep();
    accumulator_ += deltaTime;
    int steps = 0;
    // A frame of 1/30 s in floats is a hair shorter than two steps of 1/60 s; it still runs both.
    const double tolerance = step * 1e-4;
    // With steps of 1/60 s, a frame of 0.04 s runs two and leaves about 0.0067 s for the next
    // frame.
    while (accumulator_ + tolerance >= step && steps < Physics::maxStepsPerFrame()) {
        accumulator_ -= step;
        ++steps;
    }
    // Reached when the step cap ended the loop: whole steps still owed are dropped and just the
    // fraction of a step is kept.
    if (accumulator_ + tolerance >= step) accumulator_ = std::fmod(accumulator_, static_cast<double>(step));
    // The tolerance can run a step slightly early and leave a tiny negative remainder.
    accumulator_ = std::max(accumulator_, 0.0);
    if (steps == 0) return;

    busy_ = true;
    if (settingsRevision_ != Physics::settingsRevision()) {
        settingsRevision_ = Physics::settingsRevision();
        // Dirty bodies are skipped because the sync below rebuilds them and applies the settings
        // then.
        for (auto& b : bodies_)
            if (!b->dirty) ApplySettings(b.get());
    }
    SyncAll(true);
    // Static and kinematic bodies moved since the last step cover their motion evenly over this
    // frame's steps, so that they push with their true speed.
    kinematicMoves_.clear();
    if (steps > 1)
        for (auto& b : bodies_)
            if (b->moved && b->inWorld && !b->isDynamic())
                kinematicMoves_.push_back({b.get(), b->body->getInterpolationWorldTransform(), b->body->getWorldTransform()});
    for (int i = 0; i < steps; ++i) {
        // The solver changes speeds during the step, so the speed on impact has to be saved first
        // for the collision reports.
        for (auto& b : bodies_)
            if (b->isDynamic()) b->velocityBeforeStep = bt::FromBt(b->body->getLinearVelocity());
        for (const KinematicMove& m : kinematicMoves_) {
            // With 4 steps this gives 0.25, 0.5, 0.75 and 1, so the last step ends on the target
            // pose.
            const float f = static_cast<float>(i + 1) / static_cast<float>(steps);
            btTransform tf(m.from.getRotation().slerp(m.to.getRotation(), f), m.from.getOrigin().lerp(m.to.getOrigin(), f));
            m.body->body->setWorldTransform(tf);
        }
        // Zero substeps makes Bullet run one step of exactly this length instead of keeping its
        // own time account.
        world_->stepSimulation(step, 0, step);
        PushOut(step);
        // Runs after each step, so a contact that begins and ends within one frame is still
        // reported.
        DetectContacts();
    }
    RestUnmovedColliders();
    // Poses are written before handlers run, so handlers see the objects where the steps left
    // them. Delivery comes last because handlers may add or remove bodies, which would upset the
    // loops above.
    WriteBack();
    DeliverCollisions();
    busy_ = false;
}

// Gives dynamic bodies speed out of static or kinematic colliders that moved into them, one
// contact manifold at a time, using its deepest point.
void PhysicsWorld::PushOut(float step) {
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const PhysicsBody* b0 = BodyOf(m->getBody0());
        const PhysicsBody* b1 = BodyOf(m->getBody1());
        // pushes0 means body 0 pushes body 1, and pushes1 the reverse.
        const bool pushes0 = !b0->isDynamic() && b0->moved && b1->isDynamic();
        const bool pushes1 = !b1->isDynamic() && b1->moved && b0->isDynamic();
        if (!pushes0 && !pushes1) continue;
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) continue;
        int deepest = 0;
        for (int k = 1; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& p = m->getContactPoint(deepest);
        // A positive distance is a gap: the two are near each other but do not overlap.
        if (p.getDistance() >= 0.0f) continue;
        // normalWorldOnB points from body 1 toward body 0.
        btRigidBody* pushed = pushes1 ? b0->body.get() : b1->body.get();
        const btVector3 out = pushes1 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        // A depth of 0.05 with a step of 1/60 s asks for 3 units per second; a depth of 0.5 would
        // ask for 30 and is capped at 10.
        const float speed = std::min(-p.getDistance() / step, kMaxPushOutSpeed);
        const float along = pushed->getLinearVelocity().dot(out);
        // Only the missing part is added: a body already leaving at 2 when 3 is asked for gains 1,
        // and a faster one is left alone.
        if (along < speed) {
            pushed->setLinearVelocity(pushed->getLinearVelocity() + out * (speed - along));
            pushed->activate(true);
        }
    }
}

void PhysicsWorld::RestUnmovedColliders() {
    // Bullet would keep a kinematic body awake for two seconds after it stops, and it keeps
    // whatever touches it awake; a collider that did not move this frame sleeps at once.
    for (auto& owned : bodies_) {
        PhysicsBody* b = owned.get();
        if (b->isDynamic() || !b->inWorld) continue;
        // Clearing the flag here gives a moved collider one more frame awake; if it has not moved
        // again by the next one, it is put to sleep.
        if (b->moved) {
            b->moved = false;
            continue;
        }
        btRigidBody* body = b->body.get();
        if (body->getActivationState() == ISLAND_SLEEPING) continue;
        // Bullet does not derive a speed for sleeping kinematic bodies, so the speed of the last
        // motion would otherwise linger and show up in contacts.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies_) {
        PhysicsBody* b = owned.get();
        if (!b->inWorld || !b->isDynamic()) continue;
        const bool active = b->body->isActive();
        // The frame in which a body falls asleep still writes its final pose, because wasActive is
        // still true then; later frames skip it until it wakes.
        if (!active && !b->wasActive) continue;  // asleep since the last write: nothing moved
        b->wasActive = active;
        const btTransform& tf = b->body->getWorldTransform();
        const Quaternion rotation = glm::normalize(bt::FromBt(tf.getRotation()));
        const Vector3 position = bt::FromBt(tf.getOrigin()) - rotation * b->centerOfMass;
        Transform* t = b->transform;
        t->SetRotation(rotation);
        t->SetPosition(position);
        t->localToWorldMatrix();
        // Recording the version after our own write keeps the next SyncBody from taking it for a
        // move by game code and teleporting the body.
        b->version = t->version();
        const Collider::Pose pose{position, rotation, b->scale};
        for (Collider* c : b->colliders) {
            c->pose_ = pose;
            c->worldBounds_ = c->ComputeBounds(pose);
        }
        movingBoundsStale_ = true;
    }
}

// Finds the collider behind a contact point. Without a compound the index does not name a child,
// so the sole collider is returned; an index out of range falls back to the first one. The result
// is nullptr if the body has no shapes.
Collider* PhysicsWorld::ColliderOf(const PhysicsBody* b, int childIndex) const {
    if (b->childColliders.empty()) return nullptr;
    if (!b->compound || childIndex < 0 || childIndex >= static_cast<int>(b->childColliders.size()))
        return b->childColliders.front();
    return b->childColliders[static_cast<size_t>(childIndex)];
}

// For a dynamic body this is the speed before the step, as the current one already includes the
// bounce. Other bodies carry the speed Bullet derived from their motion.
Vector3 PhysicsWorld::VelocityOf(const PhysicsBody* b) const {
    return b->isDynamic() ? b->velocityBeforeStep : bt::FromBt(b->body->getLinearVelocity());
}

// Compares the pairs touching after this step with those of the step before and queues an event
// for each new one. touching_ holds the keys of the previous step, sorted.
void PhysicsWorld::DetectContacts() {
    touchingNext_.clear();
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;  // triggers
        int deepest = 0;
        for (int k = 1; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& p = m->getContactPoint(deepest);
        const PhysicsBody* b0 = BodyOf(o0);
        const PhysicsBody* b1 = BodyOf(o1);
        Collider* c0 = ColliderOf(b0, p.m_index0);
        Collider* c1 = ColliderOf(b1, p.m_index1);
        if (!c0 || !c1) continue;
        const uint64_t key = PairKey(c0->id_, c1->id_);
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), key);
        // A new pair must come within kTouchDistance, while a known pair lasts as long as it has
        // contact points. At a gap of 0.01 a known pair stays and a new one is ignored, so jitter
        // does not report the same contact repeatedly.
        if (!wasTouching && p.getDistance() > kTouchDistance) continue;
        touchingNext_.push_back(key);
        if (wasTouching) continue;
        // A pair that touches, parts and touches again within one frame's steps is reported once.
        if (std::any_of(events_.begin(), events_.end(), [key](const PendingCollision& e) { return e.key == key; }))
            continue;
        PendingCollision e;
        // Held as Ref because a handler of an earlier event may destroy the collider before this
        // one is delivered.
        e.a = Ref<Collider>(c0);
        e.b = Ref<Collider>(c1);
        e.point = bt::FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        e.normalOnB = bt::FromBt(p.m_normalWorldOnB);
        e.velocityA = VelocityOf(b0);
        e.velocityB = VelocityOf(b1);
        e.key = key;
        events_.push_back(e);
    }
    std::sort(touchingNext_.begin(), touchingNext_.end());
    // Two bodies can share several manifolds that lead to the same collider pair. The sorted
    // result also serves the binary search of the next step.
    touchingNext_.erase(std::unique(touchingNext_.begin(), touchingNext_.end()), touchingNext_.end());
    touching_.swap(touchingNext_);
}

void PhysicsWorld::DeliverCollisions() {
    for (size_t i = 0; i < events_.size(); ++i) {
        const PendingCollision e = events_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // An earlier handler destroyed one of the two, so neither side gets this report.
        if (!a || !b) continue;
        Collision toA;
        toA.collider = e.b;
        toA.gameObject = Ref<GameObject>(b->gameObject());
        toA.transform = Ref<Transform>(b->transform());
        toA.rigidbody = Ref<Rigidbody>(b->attachedRigidbody());
        toA.thisCollider = e.a;
        toA.point = e.point;
        // Bullet's normal points from B toward A, so each side receives the normal that points
        // toward itself.
        toA.normal = e.normalOnB;
        // The other party's speed minus one's own: if A falls at (0, -5, 0) onto a resting B, A is
        // told (0, 5, 0) and B (0, -5, 0).
        toA.relativeVelocity = e.velocityB - e.velocityA;
        Collision toB;
        toB.collider = e.a;
        toB.gameObject = Ref<GameObject>(a->gameObject());
        toB.transform = Ref<Transform>(a->transform());
        toB.rigidbody = Ref<Rigidbody>(a->attachedRigidbody());
        toB.thisCollider = e.b;
        toB.point = e.point;
        toB.normal = -e.normalOnB;
        toB.relativeVelocity = e.velocityA - e.velocityB;
        // Both reports are filled in before the first is sent, and B's object is held by Ref,
        // because A's handlers may destroy it.
        const Ref<GameObject> goB = toA.gameObject;
        Send(a->gameObject(), toA);
        if (GameObject* gb = goB.get()) Send(gb, toB);
    }
    events_.clear();
}

// Handlers may add or remove components, so the receivers are copied first; components added
// during delivery do not get this report.
void PhysicsWorld::Send(GameObject* go, const Collision& collision) {
    const Ref<GameObject> object(go);
    receivers_.clear();
    for (const auto& c : go->components()) receivers_.push_back(Ref<Component>(c.get()));
    for (const Ref<Component>& r : receivers_) {
        // Checked before each call, since the previous handler may have destroyed or deactivated
        // the object.
        if (!object || !go->activeInHierarchy()) break;
        Component* c = r.get();
        if (!c || c->destroying_) continue;
        c->OnCollisionEnter(collision);
    }
}

// ---- queries -------------------------------------------------------------------------------------

void PhysicsWorld::TestCollider(const Collider& c, RayQuery& q) {
    // For layer 9 and mask 1 << 9, shifting right by 9 leaves 1 and the collider is tested.
    if (!((q.layerMask >> c.gameObject()->layer()) & 1u)) return;
    if (c.isTrigger() && !q.hitTriggers) return;
    // When looking for the nearest hit, the best distance so far becomes the limit, so a later hit
    // can replace it without a further comparison. When collecting all hits, the limit stays at
    // maxDistance.
    const float limit = q.nearest && q.found ? q.nearest->distance : q.maxDistance;
    // Gives flat boxes some thickness and absorbs rounding: an extent of 2 is padded by 0.0021.
    const Vector3 pad = c.worldBounds_.extents * 1e-3f + Vector3(1e-4f);
    float t0, t1;
    if (!raytest::ClipToBox(q.origin, q.direction, c.worldBounds_.min() - pad, c.worldBounds_.max() + pad, limit, t0, t1))
        return;
    float t;
    Vector3 n;
    if (!c.IntersectRay(c.pose_, q.origin, q.direction, limit, t, n)) return;
    Rigidbody* rb = c.body_ && c.body_->rigidbody ? c.body_->rigidbody : nullptr;
    if (q.all) {
        q.all->emplace_back();
        FillHit(c, rb, q.origin, q.direction, t, n, q.all->back());
    } else if (q.nearest) {
        FillHit(c, rb, q.origin, q.direction, t, n, *q.nearest);
    }
    q.found = true;
}

// Keeps a list of the dynamic bodies and one box around all their colliders, each rebuilt when
// marked stale. A new list also needs a new box.
void PhysicsWorld::RefreshMovingIndex() {
    if (movingListStale_) {
        moving_.clear();
        for (const auto& b : bodies_)
            if (b->inWorld && b->isDynamic()) moving_.push_back(b.get());
        movingListStale_ = false;
        movingBoundsStale_ = true;
    }
    if (movingBoundsStale_) {
        bool any = false;
        Vector3 lo(0.0f), hi(0.0f);
        for (const PhysicsBody* b : moving_) {
            for (const Collider* c : b->childColliders) {
                const Vector3 cmin = c->worldBounds_.min(), cmax = c->worldBounds_.max();
                // The first collider sets the box outright; otherwise the world origin would be
                // included in it.
                lo = any ? glm::min(lo, cmin) : cmin;
                hi = any ? glm::max(hi, cmax) : cmax;
                any = true;
            }
        }
        movingBounds_ = Bounds::FromMinMax(lo, hi);
        movingBoundsStale_ = false;
    }
}

// Expects a unit direction and bodies already synced; Physics sees to both before calling.
void PhysicsWorld::CastRay(RayQuery& q) {
    if (bodies_.empty()) return;
    // Static and kinematic colliders through Bullet's broadphase, whose boxes are refreshed as
    // they move. Moving bodies' boxes there lag one step behind (refreshing them between steps
    // would change how later steps run), so those are tested from their own bounds.
    RayCallback callback(*this, q);
    const btVector3 from = bt::ToBt(q.origin);
    // The end point is kept finite, since maxDistance may be infinite.
    const btVector3 to = bt::ToBt(q.origin + q.direction * std::min(q.maxDistance, 1e6f));
    broadphase_->rayTest(from, to, callback);

    RefreshMovingIndex();
    if (moving_.empty()) return;
    const Vector3 pad = movingBounds_.extents * 1e-3f + Vector3(1e-4f);
    float t0, t1;
    // A ray that misses the box around all moving colliders skips them in one test.
    if (!raytest::ClipToBox(q.origin, q.direction, movingBounds_.min() - pad, movingBounds_.max() + pad, q.maxDistance,
                            t0, t1))
        return;
    for (const PhysicsBody* b : moving_)
        for (const Collider* c : b->childColliders) TestCollider(*c, q);
}

bool PhysicsWorld::RaycastCollider(const Collider& c, const Vector3& origin, const Vector3& direction,
                                   float maxDistance, RaycastHit& hit) {
    // Tests one collider directly at the pose it was last given, without syncing and without
    // regard to its layer.
    RayQuery q;
    const float len = glm::length(direction);
    // Negated comparisons also turn away NaN lengths and distances.
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    q.origin = origin;
    q.direction = direction / len;
    q.maxDistance = maxDistance;
    q.layerMask = Physics::kAllLayers;
    q.nearest = &hit;
    TestCollider(c, q);
    return q.found;
}

}  // namespace qf
