/*
 * Routes a single pointer to the widgets. Process reads the mouse and Click simulates it; both go
 * through Feed, which finds the topmost widget under the point and then updates hover, press, drag
 * and release in that order. HandlerOf looks up the hierarchy for the object that handles an
 * event, and Send calls its handlers. What is remembered between calls sits in the one State g,
 * with objects held as Ref because handlers may destroy them.
 */
#include "engine/ui/UIEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIWalker.h"
#include <algorithm>

namespace qf {
namespace {
struct State {
    bool enabled = true;
    float dragThreshold = -1;  // < 0: 10 reference units
    Vector2 lastPosition{0, 0};
    bool hasPosition = false;
    Ref<GameObject> lastHit;
    std::vector<Ref<GameObject>> hoverChain, newChain;
    bool down = false;
    Vector2 pressPosition{0, 0};
    Ref<GameObject> pressTarget, dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressOnWidget = false;  // the last press came down on a widget that takes hits
    Ref<GameObject> selected;
    std::vector<UIDrawItem> items;
    std::vector<Ref<Component>> handlers;
};
State g;

// Disabled handlers do not count, so HandlerOf goes on to the parent when an object has no others.
template <class I>
bool HasHandler(GameObject* go) {
    for (const auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The first object from `start` up that handles I.
template <class I>
GameObject* HandlerOf(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every enabled handler of I on the object; handlers may destroy things meanwhile.
template <class I, class Fn>
void Send(GameObject* target, Fn&& fn) {
    if (!target) return;
    std::vector<Ref<Component>>& list = g.handlers;
    // The list doubles as a stack: a handler that triggers another Send adds entries above its
    // mark and removes them before returning, so the outer loop still finds its own. Collecting
    // first also keeps the loop valid when a handler adds or removes components.
    const size_t mark = list.size();
    for (const auto& c : target->components())
        if (dynamic_cast<I*>(c.get())) list.push_back(Ref<Component>(c.get()));
    for (size_t i = mark; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
    }
    list.resize(mark);
}

GameObject* Hit(const Scene* scene, const Vector2& p) {
    // Layout comes first, or the hit test would use rects from before recent changes.
    UILayout::Rebuild(scene);
    UIWalker::Collect(scene, g.items);
    const int i = UIWalker::Raycast(g.items, p);
    return i < 0 ? nullptr : g.items[static_cast<size_t>(i)].graphic->gameObject();
}

bool InChain(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& go) {
    return std::find(chain.begin(), chain.end(), go) != chain.end();
}

// Compares the old and new chains from the hit object up to the root and sends events only for the
// difference: moving from A/B/C to A/B/D sends exit to C and enter to D, while A and B hear
// nothing.
void UpdateHover(GameObject* hit, const PointerEventData& e) {
    g.newChain.clear();
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        g.newChain.push_back(Ref<GameObject>(t->gameObject()));
    for (const Ref<GameObject>& old : g.hoverChain)
        if (!InChain(g.newChain, old))
            if (GameObject* go = old.get()) Send<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    // Enter from the outermost object inwards.
    for (auto it = g.newChain.rbegin(); it != g.newChain.rend(); ++it)
        if (!InChain(g.hoverChain, *it))
            if (GameObject* go = it->get()) Send<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    g.hoverChain.swap(g.newChain);
}

void Press(GameObject* hit, PointerEventData& e) {
    g.down = true;
    g.pressPosition = e.position;
    e.pressPosition = e.position;
    g.eligibleForClick = true;
    g.dragging = false;

    // A press away from anything selectable gives null here and so clears the selection.
    GameObject* focus = HandlerOf<ISelectHandler>(hit);
    if (focus != g.selected.get()) UIEvents::SetSelected(focus);

    GameObject* target = HandlerOf<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // A widget that handles only clicks still becomes the press target, though it got no down
    // event; Release needs it to recognise the click.
    if (!target) target = HandlerOf<IPointerClickHandler>(hit);
    g.pressTarget = Ref<GameObject>(target);

    GameObject* drag = HandlerOf<IDragHandler>(hit);
    g.dragTarget = Ref<GameObject>(drag);
    Send<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void Drag(PointerEventData& e) {
    GameObject* drag = g.dragTarget.get();
    if (!g.down || !drag) return;
    if (!g.dragging && glm::length(e.position - g.pressPosition) >= UIEvents::dragThreshold()) {
        g.dragging = true;
        e.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // The drag takes the press over: no click for the pressed widget.
        if (GameObject* press = g.pressTarget.get(); press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            g.pressTarget.Reset();
        }
        // A widget that is both pressed and dragged can still be clicked on release; otherwise the
        // drag cancels the click.
        g.eligibleForClick = g.pressTarget.get() == drag && g.eligibleForClick;
    }
    e.dragging = g.dragging;
    // The target is looked up again since OnBeginDrag may have destroyed it.
    if (g.dragging && e.delta != Vector2(0))
        if (GameObject* d = g.dragTarget.get()) Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Ends the press in the order up, click, end drag. The click needs the click handler found from
// the release point to be the pressed object: pressing A and releasing over B sends A an up event
// but no click.
void Release(GameObject* hit, PointerEventData& e) {
    if (!g.down) return;
    // Cleared before the handlers run, so pressed() is already null inside them.
    g.down = false;
    e.dragging = g.dragging;
    if (GameObject* press = g.pressTarget.get()) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (g.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press)
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (g.dragging)
        if (GameObject* d = g.dragTarget.get()) Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    g.pressTarget.Reset();
    g.dragTarget.Reset();
    g.dragging = false;
    g.eligibleForClick = false;
}

// Either direction counts: a label inside a button may take the hit, and so may a parent whose
// child takes none.
bool IsInLineage(GameObject* a, GameObject* widget) {
    return a->transform()->IsChildOf(widget->transform()) || widget->transform()->IsChildOf(a->transform());
}
}  // namespace

void UIEvents::Process(Scene& scene) {
    if (!g.enabled) return;
    const bool pressed = Input::GetMouseButtonDown(0);
    Feed(Input::mousePosition(), pressed, Input::GetMouseButtonUp(0), &scene);
    // Routing runs before the frame's updates, so game code that reads the pointer already knows.
    if (pressed && g.pressOnWidget) Input::SetPressBelongsToUI();
}

// Advances the pointer by one step. With pressed and released both set, a whole click can happen
// in one call, since the press is handled before the release. Hover goes first, so a widget gets
// its enter event before the down event.
void UIEvents::Feed(const Vector2& p, bool pressed, bool released, const Scene* scene) {
    GameObject* hit = Hit(scene, p);
    g.lastHit = Ref<GameObject>(hit);
    PointerEventData e;
    e.position = p;
    // The first call, and the first after Reset, has no earlier position and reports no movement.
    e.delta = g.hasPosition ? p - g.lastPosition : Vector2(0);
    e.pressPosition = g.pressPosition;
    e.hit = hit;
    g.lastPosition = p;
    g.hasPosition = true;
    UpdateHover(hit, e);
    if (pressed) {
        g.pressOnWidget = hit != nullptr;
        Press(hit, e);
    }
    Drag(e);
    if (released) Release(hit, e);
}

GameObject* UIEvents::WidgetAt(const Vector2& p) { return Hit(nullptr, p); }

// Clicks the widget's centre as the pointer would, after checking that it can be reached there. A
// failed check logs the reason, copies it to `error` when given and returns false without sending
// events. True means that press and release were sent, not that a handler answered. It also works
// while Process is disabled, because Feed does not test that flag.
bool UIEvents::Click(GameObject* widget, std::string* error) {
    auto fail = [&](const std::string& why) {
        std::string text = "cannot click ";
        if (widget) text.append("'").append(widget->transform()->Path()).append("'");
        else text.append("nothing");
        text.append(": ").append(why);
        Log::Error(text);
        if (error) *error = text;
        return false;
    };
    if (!widget) return fail("no such widget");
    if (!widget->activeInHierarchy()) return fail("it is hidden (inactive)");
    auto* rt = dynamic_cast<RectTransform*>(widget->transform());
    if (!rt) return fail("it is not a UI object");
    bool onCanvas = false;
    for (Canvas* c : Canvas::ActiveCanvases())
        if (widget->transform()->IsChildOf(c->transform())) onCanvas = true;
    if (!onCanvas) return fail("it is not on an active canvas");
    if (CanvasGroup::AlphaAt(widget->transform()) <= 0) return fail("it is invisible (canvas group alpha 0)");
    // The rects read below must reflect changes made since the last layout.
    UILayout::Rebuild(widget->scene());
    const Rect r = rt->GetScreenRect();
    if (r.width < 0.5f || r.height < 0.5f) return fail("it has no size on screen");
    const Vector2 centre = r.center();
    if (!Rect(0, 0, float(Screen::width()), float(Screen::height())).Contains(centre)) return fail("it is off screen");
    for (const Transform* t = widget->transform()->parent(); t; t = t->parent())
        if (auto* clip = dynamic_cast<const RectTransform*>(t); clip && clip->clipsChildren() && !clip->GetScreenRect().Contains(centre))
            return fail("it is clipped out of view by '" + t->Path() + "'");
    GameObject* top = WidgetAt(centre);
    if (!top) return fail("nothing at its centre takes the pointer");
    if (!IsInLineage(top, widget)) return fail("it is covered by '" + top->transform()->Path() + "'");
    Feed(centre, true, false, nullptr);
    Feed(centre, false, true, nullptr);
    return true;
}

bool UIEvents::IsPointerOverUI() { return static_cast<bool>(g.lastHit); }
GameObject* UIEvents::hovered() { return g.lastHit.get(); }
GameObject* UIEvents::pressed() { return g.down ? g.pressTarget.get() : nullptr; }
GameObject* UIEvents::selected() { return g.selected.get(); }

// The selection changes before the events go out, so handlers that call selected() see the new
// object. Selecting the current object again sends nothing.
void UIEvents::SetSelected(GameObject* object) {
    GameObject* old = g.selected.get();
    if (old == object) return;
    g.selected = Ref<GameObject>(object);
    if (old) Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may have selected something else or destroyed the object; then it must not be
    // told that it is selected.
    if (object && g.selected.get() == object) Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool UIEvents::enabled() { return g.enabled; }
void UIEvents::SetEnabled(bool enabled) { g.enabled = enabled; }
// In pixels: at a reference scale of 0.5 the default is 5. Setting a negative threshold brings the
// default back.
float UIEvents::dragThreshold() { return g.dragThreshold >= 0 ? g.dragThreshold : 10.0f * Screen::referenceScale(); }
void UIEvents::SetDragThreshold(float pixels) { g.dragThreshold = pixels; }

// Forgets the pointer and the selection without sending exit, up or deselect events. The drag
// threshold returns to its default, while `enabled` is kept.
void UIEvents::Reset() {
    const bool enabled = g.enabled;
    g.lastHit.Reset();
    g.hoverChain.clear();
    g.down = false;
    g.pressTarget.Reset();
    g.dragTarget.Reset();
    g.dragging = false;
    g.eligibleForClick = false;
    g.pressOnWidget = false;
    g.selected.Reset();
    g.hasPosition = false;
    g.dragThreshold = -1;
    g.enabled = enabled;
}

}  // namespace qf
