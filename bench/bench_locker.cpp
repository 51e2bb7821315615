// One frame of the equipment locker at 1080 x 1920 under Mesa's software renderer, in a window on a
// private Xvfb display: the game scene with the locker open on the bow tab (its grid, its detail
// area and the 3D preview of the bow in use turning), every frame phase, then glFinish. The locker
// covers the screen, so the world's cameras are off, as behind the main menu.
//
//   LockerFrame                the locker with its 3D preview (a camera, a lamp and a render
//                              texture of the preview's size)
//   LockerFrameWithoutPreview  the same with the preview's image and camera hidden: the
//                              difference is what the preview costs
//
// Set QF_BENCH_SCREENSHOT=file.png to save a frame.
#include "../tests/support/VirtualDisplay.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlApi.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/match/UIManager.h"
#include "game/menus/RawImageFor3DBow.h"
#include "game/menus/UIEquipmentPanel.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace qf {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Locker {
    test::VirtualDisplay display;
    bool ready = false;
    std::string error;
};

Locker* g_locker = nullptr;

Locker& Shared() {
    static Locker l;
    if (g_locker) return l;
    g_locker = &l;
    Log::SetConsoleEnabled(false);
    Resources::SetRoot(QF_ASSETS_DIR);
    if (!l.display.Start(kWidth, kHeight, &l.error)) return l;
    Window::Options options;
    options.vsync = false;
    options.highDpi = false;
    options.resizable = false;
    if (!Window::Open(kWidth, kHeight, options)) {
        l.error = "no window on the virtual display";
        return l;
    }
    Screen::SetSize(kWidth, kHeight);
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
    SceneManager::SetDeterministicLoading(true);
    if (!SceneManager::LoadSceneImmediate("GameScene")) {
        l.error = "the game scene did not load";
        return l;
    }
    GameLoop::Frame(1.0f / 60);
    UIManager* root = UIManager::_inst.get();
    if (!root || !root->CreatePopUp(root->Prefab_UIEquipmentPanel)) {
        l.error = "the locker could not be made";
        return l;
    }
    root->GaGameTitle->SetActive(false);
    GameLoop::Frame(1.0f / 60);
    std::vector<Camera*> cameras;
    Camera::GetAllCameras(cameras);
    for (Camera* c : cameras)
        if (!c->targetTexture) c->SetEnabled(false);
    UIEquipmentPanel::_inst->OpenEquipmentPanel();
    for (int i = 0; i < 120; ++i) GameLoop::Frame(1.0f / 60);  // the model has come in and turns
    l.ready = true;
    return l;
}

void LockerFrame(benchmark::State& state, bool preview) {
    Locker& l = Shared();
    if (!l.ready) {
        state.SkipWithError(l.error.c_str());
        return;
    }
    GameObject* image = UIEquipmentPanel::_inst->_3DBow->gameObject();
    image->SetActive(preview);
    GameLoop::Frame(1.0f / 60);
    for (auto _ : state) {
        GameLoop::Frame(1.0f / 60);
        glFinish();
    }
    if (const char* shot = std::getenv("QF_BENCH_SCREENSHOT"); shot && *shot && preview) Renderer::Screenshot(shot);
    const Renderer::Stats st = Renderer::stats();
    state.counters["cameras"] = st.cameras;
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
    image->SetActive(true);
}

void BM_LockerFrame(benchmark::State& state) { LockerFrame(state, true); }
void BM_LockerFrameWithoutPreview(benchmark::State& state) { LockerFrame(state, false); }

BENCHMARK(BM_LockerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LockerFrameWithoutPreview)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qf

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qf::g_locker) {
        qf::SceneManager::Reset();  // before the registries and the window go
        qf::Tweens::KillAll();
        qf::PreferenceStore::SetCurrent(nullptr);
    }
    if (qf::Window::isOpen()) qf::Window::Close();
    return 0;
}
