/*
 * Keeps root canvases fitted to the window and decides which canvases start a draw pass and in
 * what order. OnEnable links the canvas to its RectTransform and adds it to a shared registry;
 * OnDisable undoes both. DrawRoots filters that registry, syncs roots on the way, then sorts by
 * renderOrder and hierarchy position. Parent lookups read the canvas link on each RectTransform,
 * so they see only enabled canvases.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHierarchy.h"
#include <algorithm>

namespace qf {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("overrideSorting", overrideSorting);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Starts at the parent transform, so the canvas never finds itself.
Canvas* Canvas::parentCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = dynamic_cast<const RectTransform*>(t); rt && rt->canvas()) return rt->canvas();
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const { return Screen::referenceScale(); }

// Climbs to the nearest canvas with its own order; an inline canvas under a parent with order 5
// also yields 5.
int Canvas::renderOrder() const {
    for (const Canvas* c = this; c; c = c->parentCanvas())
        if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
    return sortingOrder;
}

void Canvas::SyncToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float s = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The position is compared too, because a moved parent can shift the canvas while the window
    // stays the same.
    if (syncedWidth_ == Screen::width() && syncedHeight_ == Screen::height() && syncedScale_ == s &&
        Vector2(rt->position()) == screen * 0.5f)
        return;
    syncedWidth_ = Screen::width();
    syncedHeight_ = Screen::height();
    syncedScale_ = s;
    rt->SetLocalEulerAngles(Vector3(0));
    rt->SetLocalScale(Vector3(s, s, 1));
    rt->anchorMin_ = rt->anchorMax_ = Vector2(0);
    rt->pivot_ = Vector2(0.5f);
    // On a 1536 x 3000 window with s = 2 the size is 768 x 1500, which the local scale turns back
    // into window pixels.
    rt->sizeDelta_ = screen / s;
    rt->anchoredPosition_ = screen * 0.5f;
    rt->Apply();
    // Under a parent, the anchored position need not land on the window's centre, so the world
    // position is set last.
    if (rt->parent()) rt->SetPosition(Vector3(screen * 0.5f, 0));
}

void Canvas::OnEnable() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Error("Canvas on '" + gameObject()->name() + "' needs a RectTransform; it is not drawn");
        return;
    }
    rt->canvas_ = this;
    // No window width equals -1, so the sync below cannot take its early return.
    syncedWidth_ = -1;
    Registry().push_back(this);
    SyncToScreen();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // Clears the link only if it is still ours, since another canvas may have replaced it.
    if (RectTransform* rt = rectTransform(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Registry(); }

void Canvas::DrawRoots(const Scene* scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (scene && c->gameObject()->scene() != scene) continue;
        const bool root = c->isRootCanvas();
        if (root) c->SyncToScreen();
        if (root || c->overrideSorting) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const int oa = a->renderOrder(), ob = b->renderOrder();
        if (oa != ob) return oa < ob;
        return UIHierarchy::Before(a->transform(), b->transform());
    });
}

QF_REGISTER_COMPONENT(Canvas);

}  // namespace qf
