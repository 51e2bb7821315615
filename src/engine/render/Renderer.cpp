/*
 * Draws a scene's cameras and UI through the GL device, and reads the result back for screenshots.
 * All state sits in one static State: Initialise fills in the device and its two renderers,
 * RenderFrame uses them each frame, and Shutdown takes them down again. Without a device, or with
 * headless forced, drawing and reading return before any GL call. A requested screenshot waits in
 * the state until the end of a frame that is really drawn.
 */
#include "engine/render/Renderer.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/render/gl/GlUIRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIDrawList.h"
#include <algorithm>
#include <cstring>
#include <memory>

namespace qf {
namespace {

// The scene and UI renderers are built on a reference to the device. It is declared before them so
// that it is destroyed after them.
struct State {
    std::unique_ptr<gl::GlDevice> device;
    std::unique_ptr<gl::GlSceneRenderer> scene;
    std::unique_ptr<gl::GlUIRenderer> ui;
    bool forcedHeadless = false;
    bool suspended = false;
    std::string pendingScreenshot;
    std::vector<Camera*> cameras;
    UIDrawList uiList;
    Renderer::Stats last;
};
State& S() {
    static State s;
    return s;
}

// Installed as a hook on Mesh, so that a mesh can have its GPU copy released without knowing the
// device.
void ReleaseMesh(Mesh& m) {
    if (S().device) S().device->meshes.Release(m);
}
void ReleaseTexture(Texture& t) {
    if (S().device) S().device->textures.Release(t);
}

}  // namespace

void Renderer::SetHeadless(bool headless) { S().forcedHeadless = headless; }
bool Renderer::IsHeadless() { return S().forcedHeadless || !S().device; }

bool Renderer::Initialise() {
    State& s = S();
    if (s.device) return true;
    auto device = std::make_unique<gl::GlDevice>();
    // The device goes into the state only after Init succeeds. A failure therefore leaves the
    // renderer headless, and a later call can try again.
    if (!device->Init()) {
        Log::Error("the renderer could not start; nothing will be drawn");
        return false;
    }
    s.device = std::move(device);
    s.scene = std::make_unique<gl::GlSceneRenderer>(*s.device);
    s.ui = std::make_unique<gl::GlUIRenderer>(*s.device);
    Mesh::gpuRelease = ReleaseMesh;
    Texture::gpuRelease = ReleaseTexture;
    return true;
}

void Renderer::Shutdown() {
    State& s = S();
    if (!s.device) return;
    // The hooks go first, so meshes and textures that outlive the renderer no longer call into it.
    // The two renderers then go before the device they refer to.
    Mesh::gpuRelease = nullptr;
    Texture::gpuRelease = nullptr;
    s.ui.reset();
    s.scene.reset();
    s.device->Shutdown();
    s.device.reset();
}

// Separate from headless: a suspended renderer skips RenderFrame, but ReadPixels still works.
void Renderer::SetSuspended(bool suspended) { S().suspended = suspended; }
bool Renderer::isSuspended() { return S().suspended; }

void Renderer::RenderFrame(Scene& scene) {
    State& s = S();
    if (IsHeadless() || s.suspended) return;
    gl::GlDevice& d = *s.device;
    d.ResetState();
    d.stats = {};

    // Render-texture cameras first, then those of the window, each group by depth.
    Camera::GetAllCameras(s.cameras);
    // The camera list covers every scene, and this phase draws just one. Keeping the vector in the
    // state reuses its memory from frame to frame.
    s.cameras.erase(std::remove_if(s.cameras.begin(), s.cameras.end(),
                                   [&](Camera* c) { return c->gameObject()->scene() != &scene; }),
                    s.cameras.end());
    // Moves each render-texture camera forward past window cameras only. With W for window and T
    // for texture, W1 T1 W2 T2 becomes T1 T2 W1 W2, so textures are ready before the window
    // cameras may show them.
    for (size_t i = 1; i < s.cameras.size(); ++i)  // stable, without allocating
        for (size_t j = i; j > 0 && s.cameras[j]->targetTexture && !s.cameras[j - 1]->targetTexture; --j)
            std::swap(s.cameras[j], s.cameras[j - 1]);

    // Whatever no camera covers is black rather than last frame's leftovers.
    const auto firstWindow = std::find_if(s.cameras.begin(), s.cameras.end(), [](Camera* c) { return !c->targetTexture; });
    // Only the first window camera counts, since it draws before the others: if it clears the full
    // window, nothing old can remain.
    const bool covered = firstWindow != s.cameras.end() && (*firstWindow)->clearFlags != CameraClearFlags::Depth &&
                         (*firstWindow)->clearFlags != CameraClearFlags::Nothing &&
                         (*firstWindow)->rect == Vector4(0, 0, 1, 1);
    if (!covered) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::width(), Screen::height());
        // glClear obeys the scissor box and the depth write mask, so both are set before it.
        d.SetScissor(false);
        d.SetDepth(true, true);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : s.cameras) s.scene->Render(*c, scene);

    // Drawn after all cameras, so the UI lies on top. Without a builder there is no UI pass.
    if (g_uiDrawListBuilder) {
        s.uiList.Clear();
        g_uiDrawListBuilder(scene, s.uiList);
        s.ui->Draw(s.uiList, Screen::width(), Screen::height());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.last = {d.stats.cameras, d.stats.drawCalls, d.stats.triangles};

    if (!s.pendingScreenshot.empty()) {
        const std::string path = std::move(s.pendingScreenshot);
        // Cleared before the attempt, so a screenshot that fails is not tried again every frame.
        // Clearing is needed because a moved-from string may hold anything.
        s.pendingScreenshot.clear();
        Screenshot(path);
    }
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (IsHeadless()) return false;
    width = Screen::width();
    height = Screen::height();
    const size_t row = size_t(width) * 4;
    rgba.resize(row * height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
#if !defined(__ANDROID__) && !defined(QF_GLES)
    glReadBuffer(GL_BACK);
#endif
    // Rows come back without padding, as the row size above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom-up; pictures go top-down.
    std::vector<uint8_t> line(row);
    // Swaps rows from the outside in: with 5 rows, 0 and 4 change places, then 1 and 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[size_t(y) * row];
        uint8_t* b = &rgba[size_t(height - 1 - y) * row];
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    // Alpha left in the back buffer by blending would make the picture partly transparent, so
    // every pixel becomes opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool Renderer::Screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("screenshot " + path + ": nothing is drawn without a window");
        return false;
    }
    if (!PngEncoder::WriteFile(path, rgba.data(), w, h)) {
        Log::Error("screenshot " + path + ": the file cannot be written");
        return false;
    }
    Log::Info("screenshot " + path + " (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    return true;
}

void Renderer::RequestScreenshot(const std::string& path) {
    if (IsHeadless()) {
        Log::Error("screenshot " + path + ": nothing is drawn without a window");
        return;
    }
    // One request is kept: a second one before the next drawn frame replaces the first. While
    // suspended it waits.
    S().pendingScreenshot = path;
}

// Headless and suspended frames return before the counts are copied, so these stay as the last
// drawn frame left them.
Renderer::Stats Renderer::stats() { return S().last; }

namespace {
void RenderPhase(Scene& scene) { Renderer::RenderFrame(scene); }
}  // namespace
QF_FRAME_SYSTEM(FramePhase::Render, 0, "render", RenderPhase);

}  // namespace qf
