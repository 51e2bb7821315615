#pragma once
// Owns a tree of GameObjects and runs their components' lifecycle. The game loop calls the frame
// phases in order: RunStarts, RunUpdate, RunLateUpdate, FlushDestroyed.
#include "engine/core/GameObject.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Scene {
public:
    // A scene that does not run the lifecycle holds templates: its objects never Awake or Update.
    explicit Scene(std::string name, bool runsLifecycle = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool runsLifecycle() const { return runsLifecycle_; }

    // New active object with a plain Transform (or the given Transform subclass), last among its
    // siblings.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

    // While a build is open, new objects and components get no Awake/OnEnable; closing the
    // outermost build runs them in creation order for everything active. Loaders and Instantiate
    // use this so that every field is set before any Awake runs.
    void BeginBuild();
    void EndBuild();

    const std::vector<Transform*>& roots() const { return roots_; }
    // "A/B/C" from the roots, inactive objects included.
    GameObject* Find(std::string_view path) const;
    // The first object with this name in scene order (depth first), inactive ones included.
    GameObject* FindByName(std::string_view name) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    // Visits every object depth first in scene order; return false from the visitor to stop.
    void ForEachObject(const std::function<bool(GameObject*)>& visit) const;
    size_t objectCount() const { return objects_.size(); }

    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    // Deferred destroys take effect here; timed destroys count down by `deltaTime` of game time.
    void FlushDestroyed(float deltaTime);

    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void RegisterComponent(Component* c);
    void OnComponentAttached(Component* c);
    void Activate(GameObject* go);                  // Awake + OnEnable for an object that became active
    void Deactivate(GameObject* go);                // OnDisable
    void CallAwakeAndEnable(Component* c);
    void CallDisable(Component* c);
    void QueueStart(Component* c);
    void ListForBuild(GameObject* go);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    void DestroyTree(GameObject* go);
    void EraseObject(GameObject* go);
    void EraseComponent(Component* c);

    std::string name_;
    bool runsLifecycle_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> updateOrder_;  // creation order; destroyed entries become null
    size_t updateHoles_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startsRunning_;  // the batch RunStarts is working through
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    struct Timed { Ref<GameObject> object; float remaining; };
    std::vector<Timed> timed_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> built_;
    // Destroyed objects whose handles are already dead but whose memory is kept until the outermost
    // destroy or frame phase returns, so a callback still running on one of them stays safe.
    std::vector<std::unique_ptr<Object>> graveyard_;
    int graveyardHolds_ = 0;
    struct GraveyardHold {
        explicit GraveyardHold(Scene& scene);
        ~GraveyardHold();
        Scene& scene_;
    };
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Transform* r : roots_)
        if (T* t = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Destroy helpers that find the object's own scene.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace qf
