#pragma once
// Runs the automatic layout (layout groups and content size fitters), innermost objects first so
// that a parent sizes itself after its children. Brought up to date before every hit test and
// draw, and once per frame in the PostLateUpdate phase.
#include <vector>

namespace qf {

class Component;
class Scene;

class UILayout {
public:
    // Every enabled layout component of `scene` (all scenes when nullptr).
    static void Rebuild(const Scene* scene);

    // Layout components add and remove themselves while enabled.
    static void Register(Component* c);
    static void Unregister(Component* c);
};

}  // namespace qf
