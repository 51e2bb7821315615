#pragma once
// Copies of scene objects and templates.
//
//     GameObject* arrow = Instantiate(Resources::LoadPrefab("Arrow"), quiver->transform());
//
// The copy has the original's name, layer, active flags, components and every serialized field;
// references to objects inside the copied tree point at the copies, references outside it stay.
// It goes into the parent's scene, or the active scene without a parent. Awake and OnEnable run
// once every field of the copy is set; a copy of an inactive original wakes on first activation.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include <type_traits>

namespace qf {

// Without a parent the copy keeps the original's world pose. Under a parent it keeps the
// original's local pose, or its world pose when `worldPositionStays`.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// The copy is placed at this world position and rotation.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

inline GameObject* Instantiate(const Ref<GameObject>& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return Instantiate(original.get(), parent, worldPositionStays);
}

namespace detail {
// The copy of `component` on the copied object (the same type, the same rank among its kind).
Component* CopyOf(const Component* component, GameObject* copy);
}  // namespace detail

// Copies the component's whole object and returns the copy's matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = false) {
    GameObject* copy = Instantiate(original ? original->gameObject() : nullptr, parent, worldPositionStays);
    return copy ? static_cast<T*>(detail::CopyOf(original, copy)) : nullptr;
}

}  // namespace qf
