#pragma once
// The game's one window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 on Android),
// resizable, high-DPI aware, portrait 450 x 800 by default, vsync on. Opening it starts the renderer;
// the game process then runs, once per frame:
//
//     Input::BeginFrame();
//     if (!Window::PumpEvents()) quit;   // feeds Input, keeps Screen at the drawable size
//     ... the frame's phases (the render phase draws unless the window is hidden) ...
//     Window::Present();
//
// A minimised, hidden or unfocused window keeps the game's state and stops drawing (isVisible).
#include <string>

namespace qf {

class Window {
public:
    static constexpr int kDefaultWidth = 450;
    static constexpr int kDefaultHeight = 800;

    struct Options {
        std::string title = "Quiverfall";
        bool resizable = true;
        bool vsync = true;
        bool highDpi = true;
        // A size larger than the display's usable area shrinks to the largest of the same shape
        // that fits it (with a note in the log); otherwise the window has exactly the size asked.
        bool fitDisplay = false;
    };

    // Sizes are in screen points; false and an error line when no window or GL context can be made.
    static bool Open(int width = kDefaultWidth, int height = kDefaultHeight);
    static bool Open(int width, int height, const Options& options);
    // Handles pending events; false once the user asked to quit (closing the window).
    static bool PumpEvents();
    // Shows the frame just drawn (waits a little instead while the window is not visible).
    static void Present();
    static void Close();

    static bool isOpen();
    static bool isVisible();
    static void SetVSync(bool on);
    static void SetTitle(const std::string& title);
    // The SDL_Window, for platform services that need it; nullptr when closed.
    static void* nativeHandle();
};

}  // namespace qf
