#pragma once
// Turns SDL events into qf::Input: the left mouse button or the first touch is pointer button 0,
// the right button is 1, the middle button 2; positions become drawable pixels with the origin at
// the bottom-left; keys F1-F12, Escape, Return, Space, Backspace, Tab, arrows, letters and digits;
// typed text for input fields; files dropped on the window. The frame's edges are cleared by
// Input::BeginFrame, not here.
#include "engine/core/Input.h"
#include <SDL_events.h>

namespace qf {

class SdlInput {
public:
    // Window size in points and drawable size in pixels (they differ on high-DPI screens).
    static void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Feeds one event; true when it was a pointer, key, text or drop event.
    static bool HandleEvent(const SDL_Event& event);
    static KeyCode KeyFromSdl(SDL_Keycode key);
    // Forgets the touch being tracked (window closed).
    static void Reset();
};

}  // namespace qf
