/*
 * Keeps a node's components and its active state. A change in SetActive flows down through
 * UpdateActiveInHierarchy, which has the scene activate or deactivate each object whose effective
 * state really changes. SetEnabled does the same for a single component, and reaches the scene
 * only while its object is active in the hierarchy.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace qf {

GameObject::GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)), scene_(scene), transform_(transform.get()) {
    // Must precede the move below, which empties the pointer; transform_ already holds the raw
    // address.
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

bool GameObject::isDestroying() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->destroying_) return true;
    return false;
}

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Comes last, so the scene sees a component that already has its owner and its place in
    // components_.
    scene_->OnComponentAttached(raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error("unknown component type '" + std::string(typeName) + "' on " + name_);
        return nullptr;
    }
    return AttachComponent(std::move(c));
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroying_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
    // and no callbacks run.
    UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Also ends the walk: if this object's state stays the same, nothing changes for its children.
    if (now == activeInHierarchy_) return;
    Scene::GraveyardHold hold(*scene_);  // a callback may destroy this object while we walk it
    activeInHierarchy_ = now;
    if (now) scene_->Activate(this);
    else scene_->Deactivate(this);
    if (transform_->children().empty()) return;
    // Callbacks may destroy or move children; walk handles to a snapshot.
    std::vector<Ref<Transform>> children(transform_->children().begin(), transform_->children().end());
    for (const Ref<Transform>& child : children) {
        Transform* t = child.get();
        // Skips children that a callback destroyed or moved away. The member is passed rather than
        // `now`, because a callback may have toggled this object again meanwhile.
        if (t && t->parent() == transform_) t->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Otherwise only the flag is stored, with no callback from here.
    if (!gameObject_ || !gameObject_->activeInHierarchy_) return;
    Scene* scene = gameObject_->scene_;
    if (!scene->runsLifecycle()) return;
    if (!enabled) scene->CallDisable(this);
    else if (scene->buildDepth_ > 0) scene->ListForBuild(gameObject_);
    else scene->CallAwakeAndEnable(this);
}

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy_;
}

}  // namespace qf
