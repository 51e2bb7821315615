/*
 * Keeps one list of layout components for all scenes and works through it from the deepest object
 * outwards. Register and Unregister edit the list; Rebuild copies the wanted entries with their
 * depth, sorts the copy and calls Fit or Arrange.
 */
#include "engine/ui/UILayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include <algorithm>

namespace qf {
namespace {
std::vector<Component*>& Registry() {
    static std::vector<Component*> list;
    return list;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}
}  // namespace

void UILayout::Register(Component* c) { Registry().push_back(c); }

// Removes each occurrence of the pointer; one that was not registered changes nothing.
void UILayout::Unregister(Component* c) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), c), r.end());
}

void UILayout::Rebuild(const Scene* scene) {
    const auto& reg = Registry();
    if (reg.empty()) return;
    struct Entry {
        int depth;
        int kind;  // fitters before groups on the same object
        Component* c;
    };
    static std::vector<Entry> order;
    order.clear();
    for (Component* c : reg)
        if (!scene || c->gameObject()->scene() == scene)
            order.push_back({Depth(c->transform()), dynamic_cast<ContentSizeFitter*>(c) ? 0 : 1, c});
    // Depth 3 runs before depth 2. At equal depth fitters go first, and the stable sort keeps
    // registration order for the remaining ties.
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.kind < b.kind;
    });
    for (const Entry& e : order) {
        if (auto* f = dynamic_cast<ContentSizeFitter*>(e.c)) f->Fit();
        else if (auto* g = dynamic_cast<LayoutGroup*>(e.c)) g->Arrange();
    }
}

}  // namespace qf
