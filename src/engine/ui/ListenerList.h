#pragma once
// Callbacks a widget calls when something happens (a button's onClick, a field's onEndEdit).
// A listener added with an owner object is skipped once that object is destroyed, so a panel
// that goes away never gets called back. Listeners may add or remove listeners while called
// (removed ones are not called any more, added ones from the next call on) and may even destroy
// the widget that holds the list.
#include "engine/core/Object.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace qf {

template <class... Args>
class ListenerList {
public:
    using Fn = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList& o) { *this = o; }
    ListenerList& operator=(const ListenerList& o) {
        if (this == &o) return *this;
        entries_.clear();
        for (const auto& e : o.entries_)
            if (!e->removed) entries_.push_back(std::make_shared<Entry>(*e));
        lastId_ = o.lastId_;
        return *this;
    }
    ~ListenerList() { *alive_ = false; }

    // Returns an id for RemoveListener.
    int AddListener(Fn fn) { return Add(nullptr, std::move(fn)); }
    int AddListener(const Object* owner, Fn fn) { return Add(owner, std::move(fn)); }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }
    size_t listenerCount() const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
    }

    void Invoke(Args... args) {
        const std::shared_ptr<bool> alive = alive_;
        ++invoking_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            // Held while it runs: the listener may remove itself or destroy the whole list.
            const std::shared_ptr<Entry> e = entries_[i];
            if (e->removed || (e->hasOwner && !HandleTable::Get(e->owner))) continue;
            e->fn(args...);
            if (!*alive) return;
        }
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        int id;
        bool hasOwner;
        HandleTable::Handle owner;
        Fn fn;
        bool removed = false;
    };
    int Add(const Object* owner, Fn fn) {
        const int id = ++lastId_;
        entries_.push_back(std::make_shared<Entry>(
            Entry{id, owner != nullptr, owner ? owner->handle() : HandleTable::Handle{}, std::move(fn)}));
        return id;
    }
    void Compact() {
        if (invoking_ > 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                       entries_.end());
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
    int invoking_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qf
