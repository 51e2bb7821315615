#pragma once
// The render phase. Every frame (FramePhase::Render) the renderer draws each enabled camera of the
// scene in depth order, render-texture cameras first, then the UI draw list that the UI module
// builds (g_uiDrawListBuilder). Without a window (headless runs, tests, --headless) it touches no
// GL at all and the phase does nothing; cameras, particles, lines and trails still work as data.
//
// Screenshots: Screenshot(path) writes the back buffer as a PNG and is valid between the render
// phase and Window::Present; RequestScreenshot(path) takes one at the end of the next render phase.
#include <cstdint>
#include <string>
#include <vector>

namespace qf {

class Scene;

class Renderer {
public:
    // Forces headless behaviour even with a window (true) or lifts the force (false).
    static void SetHeadless(bool headless);
    // True when nothing is drawn: no GL context was set up, or headless was forced.
    static bool IsHeadless();

    // Called by the window once its GL context is current; false (stays headless) on failure.
    static bool Initialise();
    // Frees every GPU object; called by the window before its context goes away.
    static void Shutdown();
    // A hidden or minimised window draws nothing; the game keeps running.
    static void SetSuspended(bool suspended);
    static bool isSuspended();

    // The render phase for one scene.
    static void RenderFrame(Scene& scene);

    static bool Screenshot(const std::string& path);
    static void RequestScreenshot(const std::string& path);
    // What was drawn: rows top to bottom, RGBA; false when headless.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
    };
    // Counts of the last render phase.
    static Stats stats();
};

}  // namespace qf
