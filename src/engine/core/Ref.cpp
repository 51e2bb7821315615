/*
 * Maps pairs of index and generation to objects through one growing table of slots, with freed
 * slots chained into a list for reuse. Acquire takes a slot, Release retires its generation, and
 * Get compares generations to tell a current handle from a stale one.
 */
#include "engine/core/Ref.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qf {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
// Slot 0 is never handed out, so a default Ref is null.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
uint32_t g_freeHead = 0;
size_t g_live = 0;
}  // namespace

HandleTable::Handle HandleTable::Acquire(Object* object) {
    auto& slots = Slots();
    uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++g_live;
    return {index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& s = slots[handle.index];
    // A second release of the same handle ends here. Scene relies on this: it releases handles
    // early, and the Object destructor releases them again.
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // Handle {5, 1} stops matching once slot 5 moves to generation 2, which its next owner
    // receives.
    ++s.generation;
    s.nextFree = g_freeHead;
    g_freeHead = handle.index;
    --g_live;
}

Object* HandleTable::Get(Handle handle) {
    auto& slots = Slots();
    if (handle.index >= slots.size()) return nullptr;
    const Slot& s = slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}

size_t HandleTable::LiveCount() { return g_live; }

void ReportDeadRef(const char* typeName) {
    std::fprintf(stderr, "fatal: dereferenced a handle to a destroyed %s\n", typeName);
    std::abort();
}

}  // namespace qf
