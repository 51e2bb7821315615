#pragma once
// Weak handles to scene objects. Every live Object owns a slot in the handle table; destroying the
// object bumps the slot's generation, so every Ref to it tests false from then on (a stale handle
// is detected instead of dangling).
#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace qf {

class Object;

class HandleTable {
public:
    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    static Handle Acquire(Object* object);
    static void Release(Handle handle);
    static Object* Get(Handle handle);
    static size_t LiveCount();
};

[[noreturn]] void ReportDeadRef(const char* typeName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h, where Object is complete
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    T* get() const { return static_cast<T*>(HandleTable::Get(handle_)); }
    explicit operator bool() const { return HandleTable::Get(handle_) != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) ReportDeadRef(typeid_name());
        return p;
    }
    T& operator*() const { return *operator->(); }

    HandleTable::Handle handle() const { return handle_; }
    bool operator==(const Ref& o) const {
        return handle_.index == o.handle_.index && handle_.generation == o.handle_.generation;
    }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { handle_ = {}; }

private:
    static const char* typeid_name();
    HandleTable::Handle handle_{};
};

}  // namespace qf
