/*
 * Flattens the canvas trees into a list of graphics in draw order, and finds the topmost hit by
 * reading that list from the end. Collect gives each draw root a starting State, then Visit
 * carries it down the tree, adding groups and clips on the way. A nested canvas drawn on its own
 * first gathers its State from its parents through Inherited.
 */
#include "engine/ui/UIWalker.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace qf {
namespace {
// Passed by value down the recursion, so what one branch changes does not reach its siblings.
struct State {
    float alpha = 1;
    bool blocks = true;
    bool fading = false;
    bool clipped = false;
    Rect clip;
    float scale = 1;
};

// Nested groups of 0.5 and 0.5 give 0.25. A group that ignores its parents replaces what was
// gathered so far.
void ApplyGroup(const CanvasGroup& g, State& s) {
    if (g.ignoreParentGroups) {
        s.alpha = g.alpha;
        s.blocks = g.blocksRaycasts;
        s.fading = g.IsFadingOut();
    } else {
        s.alpha *= g.alpha;
        s.blocks = s.blocks && g.blocksRaycasts;
        s.fading = s.fading || g.IsFadingOut();
    }
}

void ApplyClip(const RectTransform& rt, State& s) {
    const Rect r = rt.GetScreenRect();
    s.clip = s.clipped ? s.clip.Intersect(r) : r;
    s.clipped = true;
}

// What the parents of a canvas that draws on its own pass down to it.
State Inherited(const Transform* start, float scale) {
    State s;
    s.scale = scale;
    bool groupsDone = false;
    // Groups combine nearest first; clips intersect in any order.
    for (const Transform* t = start->parent(); t; t = t->parent()) {
        auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt || !t->gameObject()->activeInHierarchy()) continue;
        // Starts at the parent because Visit applies the canvas's own group. A group that ignores
        // its parents still counts itself, then ends the group search, while clips go on being
        // gathered up to the root.
        if (const CanvasGroup* g = rt->canvasGroup(); g && !groupsDone) {
            s.alpha *= g->alpha;
            s.blocks = s.blocks && g->blocksRaycasts;
            s.fading = s.fading || g->IsFadingOut();
            groupsDone = g->ignoreParentGroups;
        }
        if (rt->clipsChildren()) ApplyClip(*rt, s);
    }
    return s;
}

void Visit(const Transform* t, State s, bool isStart, std::vector<UIDrawItem>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (rt) {
        // A canvas with its own sorting order is drawn in its own pass.
        if (!isStart && rt->canvas() && rt->canvas()->overrideSorting) return;
        if (const CanvasGroup* g = rt->canvasGroup()) ApplyGroup(*g, s);
        if (Graphic* gr = rt->graphic())
            out.push_back({gr, s.alpha, s.clipped, s.clip, s.blocks, s.fading, rt->drawsOwnGraphic(), s.scale});
        // Comes after the push, so a clipping widget limits its children but not its own graphic.
        if (rt->clipsChildren()) ApplyClip(*rt, s);
    }
    // Objects without a RectTransform add nothing themselves, but their children are still
    // visited.
    for (const Transform* child : t->children()) Visit(child, s, false, out);
}
}  // namespace

void UIWalker::Collect(const Scene* scene, std::vector<UIDrawItem>& out) {
    out.clear();
    static std::vector<Canvas*> roots;
    Canvas::DrawRoots(scene, roots);
    for (Canvas* c : roots) {
        const State s = c->isRootCanvas() ? State{1, true, false, false, {}, c->scaleFactor()}
                                          : Inherited(c->transform(), c->scaleFactor());
        Visit(c->transform(), s, true, out);
    }
}

// An empty list gives -1. The visible flag is not consulted, so a mask that hides its own graphic
// can still take hits.
int UIWalker::Raycast(const std::vector<UIDrawItem>& items, const Vector2& p) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const UIDrawItem& it = items[static_cast<size_t>(i)];
        if (!it.blocksRaycasts || !it.graphic->raycastTarget) continue;
        const Graphic& g = *it.graphic;
        if (!g.raycastWhenInvisible && (it.alpha * g.color.a <= 0.0f || it.fadingOut || g.IsFadingOut())) continue;
        if (it.clipped && !it.clip.Contains(p)) continue;
        if (it.graphic->Raycast(p)) return i;
    }
    return -1;
}

}  // namespace qf
