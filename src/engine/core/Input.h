#pragma once
// Pointer and keyboard state for the current frame. Fed by SDL in window mode and by the driver or
// tests otherwise; read by game code. Positions are screen pixels with the origin bottom-left.
#include "engine/core/Math.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class KeyCode {
    None, Escape, Return, Space, Backspace, Tab, Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

class Input {
public:
    static constexpr int kButtons = 3;

    // Button 0 is the mouse's left button or the first touch; 1 is the right button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // "Mouse X" / "Mouse Y": pointer movement this frame in reference-screen pixels x 0.1.
    static float GetAxis(std::string_view axis);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
    // Files dropped on the window this frame (full paths, in the order they arrived).
    static const std::vector<std::string>& droppedFiles();

    // ---- feeding -------------------------------------------------------------------------------
    // Ends the previous frame's edges; call once per frame before feeding new events.
    static void BeginFrame();
    static void SetPointerPosition(const Vector2& screenPixels);
    static void PointerDown(int button);
    static void PointerUp(int button);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void AddText(std::string_view utf8);
    static void AddDroppedFile(std::string_view path);
    static void Reset();

    static KeyCode KeyFromName(std::string_view name);  // "F5", "Escape", "P", ...
    static const char* KeyName(KeyCode key);
};

}  // namespace qf
