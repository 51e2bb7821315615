/*
 * Holds all input state in one global. The feeding calls update the held flags and set a down or
 * up edge only when a held flag really changes. The queries just read this state, so edges, text
 * and dropped files last until the next BeginFrame, while held flags and the pointer position
 * carry over. BeginFrame must therefore run before the new frame's events are fed.
 */
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include <array>
#include <cctype>
#include <cstring>

namespace qf {
namespace {
struct State {
    std::array<bool, Input::kButtons> held{}, down{}, up{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    Vector2 position{0, 0};
    Vector2 frameStart{0, 0};
    bool hasPosition = false;
    std::string text;
    std::vector<std::string> dropped;
};
State g;

// Indexed by KeyCode, so the order must follow the enum. The assertion below catches a wrong
// count, but not two swapped names.
const char* const kKeyNames[] = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(KeyCode::Count));

// With a button outside 0 to 2, queries answer false and feeding calls do nothing.
bool ValidButton(int b) { return b >= 0 && b < Input::kButtons; }
size_t K(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && g.held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && g.down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && g.up[b]; }
Vector2 Input::mousePosition() { return g.position; }

float Input::GetAxis(std::string_view axis) {
    // Makes movement independent of the window's scale: at a reference scale of 2, a move of 30
    // pixels gives 30 x 0.5 x 0.1 = 1.5.
    const float toReference = 1.0f / Screen::referenceScale();
    if (axis == "Mouse X") return (g.position.x - g.frameStart.x) * toReference * 0.1f;
    if (axis == "Mouse Y") return (g.position.y - g.frameStart.y) * toReference * 0.1f;
    return 0.0f;
}

bool Input::GetKey(KeyCode k) { return g.keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return g.keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return g.keyUp[K(k)]; }
const std::string& Input::inputString() { return g.text; }
const std::vector<std::string>& Input::droppedFiles() { return g.dropped; }

void Input::BeginFrame() {
    g.down.fill(false);
    g.up.fill(false);
    g.keyDown.fill(false);
    g.keyUp.fill(false);
    // GetAxis measures from here, so without this line movement would add up over frames.
    g.frameStart = g.position;
    g.text.clear();
    g.dropped.clear();
}

void Input::SetPointerPosition(const Vector2& p) {
    if (!g.hasPosition) g.frameStart = p;  // the first position is no movement
    g.hasPosition = true;
    g.position = p;
}

void Input::PointerDown(int b) {
    if (!ValidButton(b)) return;
    // A repeated press while the button is held makes no second edge.
    if (!g.held[b]) g.down[b] = true;
    g.held[b] = true;
}

void Input::PointerUp(int b) {
    if (!ValidButton(b)) return;
    // A release without a press makes no edge. Press and release within one frame leave both edges
    // set and held false, so a quick click is still seen.
    if (g.held[b]) g.up[b] = true;
    g.held[b] = false;
}

void Input::KeyDown(KeyCode k) {
    if (!g.keyHeld[K(k)]) g.keyDown[K(k)] = true;
    g.keyHeld[K(k)] = true;
}

void Input::KeyUp(KeyCode k) {
    if (g.keyHeld[K(k)]) g.keyUp[K(k)] = true;
    g.keyHeld[K(k)] = false;
}

void Input::AddText(std::string_view utf8) { g.text.append(utf8); }
void Input::AddDroppedFile(std::string_view path) { g.dropped.emplace_back(path); }

// Forgets hasPosition too, so the next pointer position again counts as no movement.
void Input::Reset() { g = State{}; }

KeyCode Input::KeyFromName(std::string_view name) {
    // Starts past None, which is the answer for no match anyway.
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i) {
        const char* n = kKeyNames[i];
        // Equal length keeps n[c] in range and stops "F1" from matching "F10". Case is ignored, so
        // "f5" finds F5.
        if (name.size() == std::strlen(n)) {
            bool same = true;
            for (size_t c = 0; c < name.size(); ++c)
                same = same && (std::tolower(static_cast<unsigned char>(name[c])) ==
                                std::tolower(static_cast<unsigned char>(n[c])));
            if (same) return static_cast<KeyCode>(i);
        }
    }
    return KeyCode::None;
}

const char* Input::KeyName(KeyCode key) { return kKeyNames[K(key)]; }

}  // namespace qf
