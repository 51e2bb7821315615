#pragma once
// A behaviour or piece of data attached to a GameObject. Lifecycle, in order: Awake (when created,
// or on first activation for objects created inactive), OnEnable, Start (once, before the first
// Update), Update / LateUpdate every frame while enabled and active, OnDisable, OnDestroy.
#include "engine/core/Object.h"

namespace qf {

class GameObject;
class Transform;
class FieldVisitor;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    // The registered type name, as scene files and the driver spell it.
    virtual const char* TypeName() const = 0;
    // Lists the serialized fields (and callable operations) through the visitor.
    virtual void Reflect(FieldVisitor&) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

protected:
    void MarkAsTransform() { isTransform_ = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentLifecycle;
    friend class PhysicsWorld;  // delivers OnCollisionEnter after the physics step

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable is still owed
    bool destroying_ = false;
    bool queuedForStart_ = false;
    bool isTransform_ = false;  // Transforms never update; the scene skips them
    uint32_t sceneSlot_ = 0;
};

// Declares the registered type name inside a component class body.
#define QF_COMPONENT(Type)                                   \
public:                                                      \
    static constexpr const char* StaticTypeName = #Type;     \
    const char* TypeName() const override { return #Type; }  \
                                                             \
private:

}  // namespace qf
