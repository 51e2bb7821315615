/*
 * Translates SDL events into calls on Input. HandleEvent sorts each event by type, converts
 * positions to bottom-left drawable pixels and maps buttons and keys to the engine's own codes.
 * Shared state holds the window sizes, which SetWindowSize must keep current for positions to be
 * right, and the one finger that acts as the pointer.
 */
#include "engine/platform/SdlInput.h"

namespace qf {
namespace {
struct State {
    // Sizes start at 1 so that the divisions in FromWindowPoint are defined before SetWindowSize
    // is called.
    float windowW = 1, windowH = 1, drawableW = 1, drawableH = 1;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};
State g;

// Scales points to pixels, then flips y. With an 800 x 600 window and a 1600 x 1200 drawable,
// (100, 50) becomes (200, 1100).
Vector2 FromWindowPoint(int x, int y) {
    const float sx = g.drawableW / g.windowW, sy = g.drawableH / g.windowH;
    return {static_cast<float>(x) * sx, g.drawableH - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window, so no point-to-pixel ratio is needed: (0.25, 0.25)
// on 1600 x 1200 becomes (400, 900).
Vector2 FromTouch(float x, float y) { return {x * g.drawableW, (1.0f - y) * g.drawableH}; }

int ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A window size of zero or less becomes 1, as it is used as a divisor. A missing drawable size
    // falls back to the window size, a ratio of 1.
    g.windowW = windowWidth > 0 ? static_cast<float>(windowWidth) : 1.0f;
    g.windowH = windowHeight > 0 ? static_cast<float>(windowHeight) : 1.0f;
    g.drawableW = drawableWidth > 0 ? static_cast<float>(drawableWidth) : g.windowW;
    g.drawableH = drawableHeight > 0 ? static_cast<float>(drawableHeight) : g.windowH;
}

void SdlInput::Reset() {
    // If the finger's release never arrived, a flag left set would make HandleEvent ignore every
    // later touch.
    g.fingerDown = false;
    g.finger = 0;
}

KeyCode SdlInput::KeyFromSdl(SDL_Keycode key) {
    // SDL's letter, digit and F1-F12 codes each run in sequence, and the matching KeyCode values
    // must do so too: SDLK_c is 2 past SDLK_a, so it maps to A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        default: return KeyCode::None;
    }
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as finger events
            Input::SetPointerPosition(FromWindowPoint(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int b = ButtonOf(e.button.button);
            // The position is set before the button, so the press or release happens at the
            // event's own point. Buttons without a number still move the pointer.
            Input::SetPointerPosition(FromWindowPoint(e.button.x, e.button.y));
            if (b < 0) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) Input::PointerDown(b);
            else Input::PointerUp(b);
            return true;
        }
        case SDL_FINGERDOWN:
            if (g.fingerDown) return true;  // only the first touch is the pointer
            g.fingerDown = true;
            g.finger = e.tfinger.fingerId;
            Input::SetPointerPosition(FromTouch(e.tfinger.x, e.tfinger.y));
            Input::PointerDown(0);
            return true;
        case SDL_FINGERMOTION:
            if (g.fingerDown && e.tfinger.fingerId == g.finger)
                Input::SetPointerPosition(FromTouch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // Other fingers lifting changes nothing. When the tracked one lifts, a finger still
            // resting on the screen does not take over; the next new touch does.
            if (!g.fingerDown || e.tfinger.fingerId != g.finger) return true;
            g.fingerDown = false;
            Input::SetPointerPosition(FromTouch(e.tfinger.x, e.tfinger.y));
            Input::PointerUp(0);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return true;
            // SDL repeats key-down events while a key is held; skipping the repeats gives one
            // press per hold.
            if (e.type == SDL_KEYUP) Input::KeyUp(k);
            else if (!e.key.repeat) Input::KeyDown(k);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::AddText(e.text.text);
            return true;
        case SDL_DROPFILE:
            if (e.drop.file) {
                Input::AddDroppedFile(e.drop.file);
                // SDL leaves freeing the dropped file's name to the receiver, so it is released
                // once Input has been given it.
                SDL_free(e.drop.file);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace qf
