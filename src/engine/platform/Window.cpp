/*
 * Owns the game's single SDL window and its OpenGL context. Open builds them in dependency order:
 * video, attributes, window, context, GL functions, then the renderer; a failure on the way ends
 * in Close or an early return. PumpEvents drains SDL's queue, keeping window events here and
 * passing the rest to SdlInput, and Present swaps buffers. Window events update the shared state,
 * which decides whether the renderer is suspended.
 */
#include "engine/platform/Window.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlApi.h"
#include <SDL.h>
#include <algorithm>

namespace qf {
namespace {
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quit = false;
    // Shown and focused start true, so a new window counts as visible before its first event
    // arrives.
    bool shown = true;
    bool minimised = false;
    bool focused = true;
};
State g;

void UpdateSize() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(g.window, &ww, &wh);
    SDL_GL_GetDrawableSize(g.window, &dw, &dh);
    // If no drawable size is reported, points are taken as pixels. Screen gets the pixel size
    // alone, while SdlInput needs both sizes to convert mouse positions.
    if (dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
    }
    Screen::SetSize(dw, dh);
    SdlInput::SetWindowSize(ww, wh, dw, dh);
}

void UpdateVisibility() { Renderer::SetSuspended(!Window::isVisible()); }

void HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: g.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: g.minimised = false; break;
        case SDL_WINDOWEVENT_HIDDEN: g.shown = false; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: g.shown = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: g.focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: g.focused = true; break;
        // Events that change neither size nor visibility skip the update below.
        default: return;
    }
    UpdateVisibility();
}

// Shrinks width x height, keeping its shape, to the first display's usable area when it is larger.
void FitDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (width <= 0 || height <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    if (width <= usable.w && height <= usable.h) return;
    // The tighter axis sets the scale for both. A 1000 x 2000 window on a usable 1920 x 1000 gets
    // min(1.92, 0.5) = 0.5 and opens at 500 x 1000. The floor of 1 below keeps a very thin shape
    // from shrinking to nothing.
    const double k = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    const int w = std::max(1, static_cast<int>(width * k)), h = std::max(1, static_cast<int>(height * k));
    Log::Info("window: " + std::to_string(width) + " x " + std::to_string(height) + " does not fit the display (" +
              std::to_string(usable.w) + " x " + std::to_string(usable.h) + "); opened at " + std::to_string(w) + " x " +
              std::to_string(h));
    width = w;
    height = h;
}

void Fail(const std::string& what) {
    // The SDL error is read before Close, whose own SDL calls could replace it.
    Log::Error(what + ": " + SDL_GetError());
    Window::Close();
}
}  // namespace

bool Window::Open(int width, int height) { return Open(width, height, Options{}); }

bool Window::Open(int width, int height, const Options& options) {
    // With a window already open, the new size and options are ignored and the call succeeds.
    if (g.window) return true;
    g = State{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display for the window: ") + SDL_GetError());
        return false;
    }
    // Touches come as finger events; mouse events synthesised from them are ignored by SdlInput.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__ANDROID__) || defined(QF_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // Like the context attributes above, these must be set before SDL_CreateWindow, which chooses
    // the window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    if (options.fitDisplay) FitDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Width and height fall back to their defaults separately, so a zero width can go with a given
    // height.
    g.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width > 0 ? width : kDefaultWidth, height > 0 ? height : kDefaultHeight, flags);
    if (!g.window) {
        Fail("the window cannot be created");
        return false;
    }
    g.context = SDL_GL_CreateContext(g.window);
    if (!g.context) {
        Fail("no OpenGL 3.3 context");
        return false;
    }
    // GLEW, the swap interval and the renderer all work on the current context, so this comes
    // before them.
    SDL_GL_MakeCurrent(g.window, g.context);
#if !defined(__ANDROID__) && !defined(QF_GLES)
    // Makes GLEW load entry points that it would otherwise skip on a core profile context.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW may report a missing GLX display on EGL-backed windows even though every function loaded.
    if (glew != GLEW_OK && !(glew == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays)) {
        Log::Error(std::string("OpenGL functions cannot be loaded: ") +
                   reinterpret_cast<const char*>(glewGetErrorString(glew)));
        Close();
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {}  // glewInit leaves an error behind on core contexts
#endif
    SetVSync(options.vsync);
    UpdateSize();  // desktop SDL delivers typed text from the start; phones open a keyboard on demand
    // Started last, once the context, GL functions and screen size are in place. On failure, Close
    // still calls Renderer::Shutdown because a context exists.
    if (!Renderer::Initialise()) {
        Close();
        return false;
    }
    UpdateVisibility();
    Log::Info(std::string("window ") + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
              " pixels, " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The flag stays set until Open or Close resets the state, so later calls keep returning
        // false. The rest of the queue is still handled after a quit event.
        if (e.type == SDL_QUIT) g.quit = true;
        else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
        else SdlInput::HandleEvent(e);
    }
    return !g.quit;
}

void Window::Present() {
    if (!g.window) return;
    // A window without focus also counts as not visible, so it stops swapping and waits 15 ms per
    // call, at most about 66 frames a second.
    if (isVisible()) SDL_GL_SwapWindow(g.window);
    else SDL_Delay(15);  // nothing to show: don't spin
}

// Tears down in reverse order: the renderer while its context is alive, then the context, then the
// window. It also cleans up after a partly failed Open, and a second call finds nothing left to
// delete.
void Window::Close() {
    if (g.context) {
        Renderer::Shutdown();
        SDL_GL_DeleteContext(g.context);
    }
    if (g.window) SDL_DestroyWindow(g.window);
    // Worked out before the state is reset. Asking SDL as well covers an Open that started video
    // but never got a window.
    const bool hadVideo = g.window || g.context || SDL_WasInit(SDL_INIT_VIDEO);
    g = State{};
    SdlInput::Reset();
    // isVisible is false without a window, so the suspension is lifted directly instead of through
    // UpdateVisibility.
    Renderer::SetSuspended(false);
    if (hadVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() { return g.window != nullptr; }
// All four must hold, so losing focus alone suspends rendering even if the window can still be
// seen.
bool Window::isVisible() { return g.window && g.shown && !g.minimised && g.focused; }

void Window::SetVSync(bool on) {
    if (!g.window) return;
    // Adaptive vsync first, plain vsync if the driver lacks it.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // The interval belongs to the current context, so a new context needs this call again, as Open
    // makes it.
    if (!on) SDL_GL_SetSwapInterval(0);
}

void Window::SetTitle(const std::string& title) {
    if (g.window) SDL_SetWindowTitle(g.window, title.c_str());
}

void* Window::nativeHandle() { return g.window; }

}  // namespace qf
