/*
 * Owns the game objects and drives the lifecycle of their components: Awake and OnEnable on
 * activation, Start from a queue, Update and LateUpdate from a list in creation order, then
 * OnDisable and OnDestroy. Callbacks may create, move or destroy objects at nearly any point, so
 * loops walk by index or over weak handles, and removed components leave null holes. Destruction
 * runs callbacks first, then releases handles, and parks the memory in a graveyard until the
 * outermost GraveyardHold ends. Between BeginBuild and EndBuild, activation is only recorded and
 * happens at the end.
 */
#include "engine/core/Scene.h"
#include <algorithm>

namespace qf {

Scene::Scene(std::string name, bool runsLifecycle) : name_(std::move(name)), runsLifecycle_(runsLifecycle) {}

Scene::~Scene() {
    // The list is read afresh each round, so roots created by an OnDestroy callback are destroyed
    // too.
    while (!roots_.empty()) {
        Transform* last = roots_.back();
        DestroyImmediate(last->gameObject());
        // A root that survived its DestroyImmediate (already tearing down) is dropped by hand.
        if (!roots_.empty() && roots_.back() == last) {
            roots_.pop_back();
            EraseObject(last->gameObject());
        }
    }
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObject(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* Scene::CreateGameObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    Transform* t = transform.get();
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), std::move(transform)));
    GameObject* raw = go.get();
    // The object remembers its place in objects_, so EraseObject can remove it without a search.
    raw->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
    RegisterComponent(t);
    // A parent from another scene is ignored and the object becomes a root here.
    if (parent && parent->gameObject()->scene() == this) {
        t->parent_ = parent;
        parent->children_.push_back(t);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        AddRoot(t);
    }
    if (buildDepth_ > 0) ListForBuild(raw);
    return raw;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::ListForBuild(GameObject* go) {
    // The flag keeps an object from being listed twice, however many components it gains during
    // the build.
    if (go->inBuild_) return;
    go->inBuild_ = true;
    built_.push_back(Ref<GameObject>(go));
}

// Only the outermost EndBuild activates: with two BeginBuild calls the first EndBuild lowers the
// depth to 1 and returns. A call without a matching BeginBuild does nothing.
void Scene::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // The list is taken out and the flags are cleared before any callback, so an Awake that starts
    // its own build fills a fresh list and can list the same objects again.
    built.swap(built_);
    for (const Ref<GameObject>& ref : built)
        if (GameObject* go = ref.get()) go->inBuild_ = false;
    if (!runsLifecycle_) return;
    GraveyardHold hold(*this);
    for (const Ref<GameObject>& ref : built) {
        // Resolved again for each object, since the Awake of an earlier one may have destroyed or
        // deactivated it.
        GameObject* go = ref.get();
        if (go && go->activeInHierarchy()) Activate(go);
    }
}

void Scene::RegisterComponent(Component* c) {
    if (c->isTransform_) return;  // transforms never update
    c->sceneSlot_ = static_cast<uint32_t>(updateOrder_.size());
    updateOrder_.push_back(c);
}

void Scene::OnComponentAttached(Component* c) {
    RegisterComponent(c);
    if (!runsLifecycle_) return;
    if (buildDepth_ > 0) ListForBuild(c->gameObject());
    else if (c->gameObject()->activeInHierarchy()) CallAwakeAndEnable(c);
}

// Runs Awake once in the component's life, even if the component is disabled, and OnEnable once
// per enabled period. Each flag is set before its callback so that a nested call does not repeat
// it. The conditions are tested again after Awake, which may have disabled, deactivated or
// destroyed the component.
void Scene::CallAwakeAndEnable(Component* c) {
    if (!runsLifecycle_ || c->destroying_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->onEnableCalled_ && c->gameObject()->activeInHierarchy() && !c->destroying_) {
        c->onEnableCalled_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void Scene::CallDisable(Component* c) {
    // Pairs each OnDisable with an earlier OnEnable; a component that was not enabled gets no
    // call.
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    c->OnDisable();
}

void Scene::QueueStart(Component* c) {
    if (c->started_ || c->queuedForStart_ || c->isTransform_) return;
    c->queuedForStart_ = true;
    startQueue_.push_back(c);
}

void Scene::Activate(GameObject* go) {
    if (!runsLifecycle_) return;
    if (buildDepth_ > 0) {
        ListForBuild(go);
        return;
    }
    // Components added by an Awake are handled by AttachComponent itself; walk by index.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // An Awake may deactivate the object; its remaining components then wait for the next
        // activation.
        if (!go->activeInHierarchy()) break;
        CallAwakeAndEnable(c);
    }
}

void Scene::Deactivate(GameObject* go) {
    if (!runsLifecycle_) return;
    for (size_t i = 0; i < go->components_.size(); ++i) CallDisable(go->components_[i].get());
}

void Scene::RunStarts() {
    GraveyardHold hold(*this);
    // Components enabled during a Start wait for the next frame's pass. A component destroyed
    // meanwhile is nulled out of the batch by EraseComponent.
    startsRunning_.swap(startQueue_);
    for (size_t i = 0; i < startsRunning_.size(); ++i) {
        Component* c = startsRunning_[i];
        if (!c) continue;
        // The entry and its queued flag are cleared before the checks, so a component skipped here
        // as inactive can be queued again.
        startsRunning_[i] = nullptr;
        c->queuedForStart_ = false;
        if (c->destroying_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
        c->started_ = true;
        c->Start();
    }
    startsRunning_.clear();
}

void Scene::RunUpdate() {
    GraveyardHold hold(*this);
    // The count is fixed up front, so components added during the pass are left for the next one.
    // Indexing survives the reallocation such additions can cause, and removals only null an
    // entry; the list shrinks in FlushDestroyed alone, which must therefore not be called from an
    // Update.
    const size_t n = updateOrder_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateOrder_[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    GraveyardHold hold(*this);
    const size_t n = updateOrder_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateOrder_[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_)
            c->LateUpdate();
    }
}

void Scene::FlushDestroyed(float deltaTime) {
    GraveyardHold hold(*this);
    if (!timed_.empty()) {
        for (size_t i = 0; i < timed_.size();) {
            // A delay of 0.5 with steps of 0.2 leaves 0.3, 0.1 and then -0.1, so it expires in the
            // third flush.
            timed_[i].remaining -= deltaTime;
            if (timed_[i].remaining <= 0.0f) {
                if (GameObject* go = timed_[i].object.get()) Destroy(go);
                // The last timer fills the gap and i stays put, so the moved timer is also counted
                // down in this pass.
                timed_[i] = timed_.back();
                timed_.pop_back();
            } else {
                ++i;
            }
        }
    }
    // Destroys requested by OnDestroy callbacks are flushed in the same pass.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapped into a local list because the callbacks may append to the pending one while this
        // batch is walked.
        comps.swap(pendingComponents_);
        for (const auto& r : comps)
            if (Component* c = r.get()) DestroyImmediate(c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingObjects_);
        for (const auto& r : objs)
            if (GameObject* go = r.get()) DestroyImmediate(go);
    }
    // Compact the update list once it is mostly holes, keeping creation order.
    if (updateHoles_ > 64 && updateHoles_ * 2 > updateOrder_.size()) {
        // With 65 holes a list of 100 is compacted to 35, while a list of 200 is left alone. Each
        // survivor's slot must be rewritten along with its move, or EraseComponent would no longer
        // find it.
        size_t w = 0;
        for (size_t r = 0; r < updateOrder_.size(); ++r) {
            if (Component* c = updateOrder_[r]) {
                c->sceneSlot_ = static_cast<uint32_t>(w);
                updateOrder_[w++] = c;
            }
        }
        updateOrder_.resize(w);
        updateHoles_ = 0;
    }
}

void Scene::Destroy(GameObject* go, float delaySeconds) {
    if (!go || go->scene_ != this) return;
    if (delaySeconds > 0.0f) {
        // A timed object is not marked as destroying, so it can still be destroyed sooner; the
        // weak handle then makes the timer expire without effect.
        timed_.push_back({Ref<GameObject>(go), delaySeconds});
        return;
    }
    if (go->destroying_) return;
    go->destroying_ = true;
    pendingObjects_.push_back(Ref<GameObject>(go));
}

void Scene::Destroy(Component* c) {
    if (!c || c->isTransform_ || c->destroying_) return;
    // The destroying flag stays unset here because DestroyImmediate skips the callbacks of a
    // component that has it. A component requested twice is listed twice, but its second handle is
    // dead by the time it is reached.
    pendingComponents_.push_back(Ref<Component>(c));
}

void Scene::DestroyImmediate(Component* c) {
    if (!c || c->isTransform_) return;
    GameObject* go = c->gameObject_;
    // The callbacks below may destroy the whole object. The handle tells whether that happened,
    // and the hold keeps the memory readable meanwhile.
    Ref<Component> ref(c);
    GraveyardHold hold(*this);
    if (!c->destroying_) {
        c->destroying_ = true;
        if (runsLifecycle_) {
            CallDisable(c);
            if (c->awoken_) c->OnDestroy();
        }
    }
    // The object's own teardown is walking its components and erases them all when done.
    if (!ref || go->tearingDown_) return;
    EraseComponent(c);
    HandleTable::Release(c->handle());
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

// Marks the subtree and runs its callbacks, children before their parent, but releases no handles
// of its own; EraseObject does that afterwards. Two flags are needed: destroying is already set by
// a mere request to Destroy, while tearingDown means that this walk has begun.
void Scene::DestroyTree(GameObject* go) {
    go->destroying_ = true;
    go->tearingDown_ = true;
    if (!go->transform_->children().empty()) {
        // A child's callbacks may destroy or move its siblings: walk handles to a snapshot.
        std::vector<Ref<Transform>> children(go->transform_->children().begin(), go->transform_->children().end());
        for (const Ref<Transform>& child : children) {
            Transform* t = child.get();
            // A child that was moved elsewhere or is already being torn down by an outer call is
            // left out.
            if (t && t->parent() == go->transform_ && !t->gameObject()->tearingDown_) DestroyTree(t->gameObject());
        }
    }
    // By index: callbacks may add components to the dying object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroying_) continue;
        c->destroying_ = true;
        if (runsLifecycle_) {
            CallDisable(c);
            if (c->awoken_) c->OnDestroy();
        }
    }
}

void Scene::DestroyImmediate(GameObject* go) {
    if (!go || go->scene_ != this) return;
    if (go->tearingDown_) return;  // called again from its own callbacks; the outer call finishes it
    Ref<GameObject> ref(go);
    GraveyardHold hold(*this);
    DestroyTree(go);
    if (!ref) return;  // an ancestor was destroyed by one of the callbacks and took it along
    go->transform_->DetachFromParent();
    EraseObject(go);
}

void Scene::EraseComponent(Component* c) {
    // The entry becomes a hole instead of being erased, so the indexes of a running update pass
    // stay valid. The comparison skips components that hold no entry.
    if (c->sceneSlot_ < updateOrder_.size() && updateOrder_[c->sceneSlot_] == c) {
        updateOrder_[c->sceneSlot_] = nullptr;
        ++updateHoles_;
    }
    if (c->queuedForStart_) {
        // Both the waiting queue and the batch being run are searched, since the component may sit
        // in either.
        std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
        std::replace(startsRunning_.begin(), startsRunning_.end(), c, static_cast<Component*>(nullptr));
    }
}

void Scene::EraseObject(GameObject* go) {
    // Children first, so every object of the subtree is released.
    const std::vector<Transform*> children = go->transform_->children();
    for (Transform* child : children) {
        child->parent_ = nullptr;
        EraseObject(child->gameObject());
    }
    // Handles die now; the memory lives on in the graveyard until no callback can be running on it.
    for (auto& c : go->components_) {
        EraseComponent(c.get());
        HandleTable::Release(c->handle());
    }
    HandleTable::Release(go->handle());
    const size_t slot = go->sceneSlot_;
    if (slot < objects_.size() && objects_[slot].get() == go) {
        graveyard_.push_back(std::move(objects_[slot]));
        // The last object moves into the gap and learns its new slot: removing slot 1 of 5 puts
        // the object from slot 4 into slot 1. The order of objects_ therefore carries no meaning.
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->sceneSlot_ = slot;
        }
        objects_.pop_back();
    }
}

Scene::GraveyardHold::GraveyardHold(Scene& scene) : scene_(scene) { ++scene_.graveyardHolds_; }

Scene::GraveyardHold::~GraveyardHold() {
    // Only the outermost hold frees memory, because callbacks further up the stack may still be
    // running on the dead objects.
    if (--scene_.graveyardHolds_ > 0 || scene_.graveyard_.empty()) return;
    std::vector<std::unique_ptr<Object>> dead;
    // Emptied through a local list, so that a destructor which adds to the graveyard does not
    // change the vector being cleared.
    dead.swap(scene_.graveyard_);
    dead.clear();
    if (scene_.graveyard_.empty()) scene_.graveyard_.swap(dead);  // keep the capacity
}

void Scene::AddRoot(Transform* t, int index) {
    // A negative index or one past the end appends.
    if (index < 0 || index > static_cast<int>(roots_.size())) roots_.push_back(t);
    else roots_.insert(roots_.begin() + index, t);
}

void Scene::RemoveRoot(Transform* t) {
    auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it != roots_.end()) roots_.erase(it);
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* r : roots_) {
        if (r->gameObject()->name() != first) continue;
        if (slash == std::string_view::npos) return r->gameObject();
        // When the rest of the path is not found below this root, the search goes on, as several
        // roots may share a name.
        if (Transform* t = r->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Visits parents before children and siblings in order, inactive objects included, until the
// visitor returns false. Pushing in reverse makes the first child pop first: roots A (with B and
// C) and D give A, B, C, D. The stack holds raw pointers, so the visitor must not destroy objects.
void Scene::ForEachObject(const std::function<bool(GameObject*)>& visit) const {
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!visit(t->gameObject())) return;
        const auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
}

GameObject* Scene::FindByName(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* go) {
        if (go->name() != name) return true;
        found = go;
        return false;
    });
    return found;
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) object->scene()->Destroy(object, delaySeconds);
}
void Destroy(Component* component) {
    if (component) component->gameObject()->scene()->Destroy(component);
}
void DestroyImmediate(GameObject* object) {
    if (object) object->scene()->DestroyImmediate(object);
}
void DestroyImmediate(Component* component) {
    if (component) component->gameObject()->scene()->DestroyImmediate(component);
}

}  // namespace qf
