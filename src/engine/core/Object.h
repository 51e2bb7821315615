#pragma once
// Base of everything a scene owns (GameObjects and Components): holds the object's handle slot.
#include "engine/core/Ref.h"
#include <typeinfo>

namespace qf {

class Object {
public:
    Object() : handle_(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleTable::Handle handle() const { return handle_; }
    // A stable number for this object while it lives (used in logs and debug dumps).
    uint32_t GetInstanceID() const { return handle_.index; }

private:
    HandleTable::Handle handle_;
};

template <class T>
Ref<T>::Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : HandleTable::Handle{}) {}

template <class T>
const char* Ref<T>::typeid_name() { return typeid(T).name(); }

// Checked downcast of a handle (empty when the object is of another type).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) { return Ref<T>(dynamic_cast<T*>(r.get())); }

}  // namespace qf
