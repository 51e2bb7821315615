#pragma once
// A named node of the scene: active flag, layer, a Transform (always the first component) and its
// other components. The scene owns every GameObject; game code holds Ref<GameObject> handles.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T> T* AddComponent();
    // Adds a component of a registered type by name; nullptr (and an error line) if unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // True once Destroy was called on it or an ancestor (it disappears at the end of the frame).
    bool isDestroying() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene* scene, std::string name, std::unique_ptr<Transform> transform);
    Component* AttachComponent(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool tearingDown_ = false;  // DestroyImmediate is running its callbacks; erased when they finish
    bool inBuild_ = false;      // listed for activation when the open build closes
    size_t sceneSlot_ = 0;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroying_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }


}  // namespace qf
