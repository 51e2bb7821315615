/*
 * Keeps three process-wide lists of raw pointers, for cameras, lights and renderers, which
 * components join and leave. The lists own nothing, so an object must be removed before it is
 * destroyed. There is no locking.
 */
#include "engine/render/RenderRegistry.h"
#include <algorithm>

namespace qf {
namespace {
struct Lists {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<RendererComponent*> renderers;
};
// Created on first use, so it works however early the first component registers.
Lists& L() {
    static Lists lists;
    return lists;
}
template <class T>
void AddTo(std::vector<T*>& list, T* item) {
    // Adding twice keeps one entry at its first place.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    // Erasing shifts the rest down and so keeps their order; an item not in the list is ignored.
    if (it != list.end()) list.erase(it);
}
}  // namespace

void RenderRegistry::Add(Camera* c) { AddTo(L().cameras, c); }
void RenderRegistry::Remove(Camera* c) { RemoveFrom(L().cameras, c); }
void RenderRegistry::Add(Light* l) { AddTo(L().lights, l); }
void RenderRegistry::Remove(Light* l) { RemoveFrom(L().lights, l); }
void RenderRegistry::Add(RendererComponent* r) { AddTo(L().renderers, r); }
void RenderRegistry::Remove(RendererComponent* r) { RemoveFrom(L().renderers, r); }

// These are the live lists, not copies: adding or removing while looping over one can invalidate
// the loop.
const std::vector<Camera*>& RenderRegistry::cameras() { return L().cameras; }
const std::vector<Light*>& RenderRegistry::lights() { return L().lights; }
const std::vector<RendererComponent*>& RenderRegistry::renderers() { return L().renderers; }

}  // namespace qf
