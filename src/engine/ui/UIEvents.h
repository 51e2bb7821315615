#pragma once
// The event system: routes the pointer (mouse button 0 or the first touch) to widgets.
//
// Each frame (input phase) the topmost widget under the pointer that takes hits is found: drawn
// last = on top (later siblings over earlier ones, higher canvas sorting orders over lower).
// Widgets with raycastTarget false, widgets below a CanvasGroup with blocksRaycasts false and
// widgets whose hit filters (IRaycastFilter) refuse let the pointer pass through. Handlers
// (EventInterfaces.h) get down, up, click, enter, exit and drags; presses also move the keyboard
// focus (selected object). A press that comes down on a widget that takes hits is claimed for the
// UI (Input::pressBelongsToUI), so game code that reads the bare pointer leaves it alone.
// Widgets that are fully transparent (their alpha times their canvas groups') or fading out take
// no hits, unless the graphic sets raycastWhenInvisible.
//
// For the driver and tests: WidgetAt finds what a point would hit; Click presses and releases at
// a widget's centre through the same routing, and reports an error when the widget cannot be
// clicked there (hidden, covered, off screen).
#include "engine/core/Math.h"
#include <string>

namespace qf {

class GameObject;
class Scene;

class UIEvents {
public:
    // The frame's routing from Input (registered in the InputEvents phase).
    static void Process(Scene& scene);
    // Routes one pointer state: where it is and whether button 0 went down and/or up there.
    static void Feed(const Vector2& screenPoint, bool pressed, bool released, const Scene* scene = nullptr);

    // The topmost widget that takes a hit at the point (nullptr: none).
    static GameObject* WidgetAt(const Vector2& screenPoint);
    // Presses and releases at the widget's centre. False, with an error line (and `error` set),
    // when the widget is inactive, invisible, without size, off screen, or covered by another.
    static bool Click(GameObject* widget, std::string* error = nullptr);

    // Whether the pointer was over a widget that takes hits at the last routing.
    static bool IsPointerOverUI();
    static GameObject* hovered();
    // The widget holding the current press (nullptr when the pointer is up).
    static GameObject* pressed();
    // Keyboard focus (an input field being edited).
    static GameObject* selected();
    static void SetSelected(GameObject* object);

    static bool enabled();
    static void SetEnabled(bool enabled);
    // Movement (screen pixels) after which a press becomes a drag; default 10 reference units.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // Forgets hover, press, drag and focus without sending events (tests, scene changes).
    static void Reset();
};

}  // namespace qf
