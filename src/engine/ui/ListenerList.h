#pragma once
// Callbacks a widget calls when something happens (a button's onClick, a field's onEndEdit).
// A listener added with an owner object is skipped once that object is destroyed, so a panel
// that goes away never gets called back. Listeners may add or remove listeners while called.
#include "engine/core/Object.h"
#include <functional>
#include <vector>

namespace qf {

template <class... Args>
class ListenerList {
public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Fn fn) { return Add(nullptr, std::move(fn)); }
    int AddListener(const Object* owner, Fn fn) { return Add(owner, std::move(fn)); }
    void RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        // A copy: listeners may change the list while it runs.
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.hasOwner && !HandleTable::Get(e.owner)) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        bool hasOwner;
        HandleTable::Handle owner;
        Fn fn;
    };
    int Add(const Object* owner, Fn fn) {
        const int id = ++lastId_;
        entries_.push_back({id, owner != nullptr, owner ? owner->handle() : HandleTable::Handle{}, std::move(fn)});
        return id;
    }
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace qf
