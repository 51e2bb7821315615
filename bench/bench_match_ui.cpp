// Costs of the match screens: a frame of the game scene with a time stage running (the HUD's clock,
// the wind panel, the UI root's step, layout and event routing, without drawing), a frame with a
// shot banner on its way, and a whole shot announced.
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qf;

// The game scene with a 6000 s time stage started and its ready-go over.
bool StartTimeStage() {
    Log::SetConsoleEnabled(false);
    PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>());
    SceneManager::SetDeterministicLoading(true);
    if (!SceneManager::LoadSceneImmediate("GameScene")) return false;
    GameLoop::Frame(1.0f / 60);
    if (!GameManager::_inst || !UIManager::_inst) return false;
    UIManager::_inst->GaGameTitle->SetActive(false);
    StageData stage;
    stage.StageID = 3;
    stage.StageType = StageKind::Time;
    stage.TimeLimit = 6000;
    stage.Star1 = 100000;
    stage.Star2 = 200000;
    stage.Star3 = 300000;
    GameManager::_inst->GameStart_PVE(stage);
    for (int i = 0; i < 240; ++i) GameLoop::Frame(1.0f / 60);
    return UIPVEFightPanel::_inst != nullptr;
}

void Stop() {
    SceneManager::Reset();
    Tweens::KillAll();
    PreferenceStore::SetCurrent(nullptr);
}

void BM_FrameWithTheHud(benchmark::State& state) {
    if (!StartTimeStage()) {
        state.SkipWithError("the game scene did not start a stage");
        return;
    }
    for (auto _ : state) GameLoop::Frame(1.0f / 60);
    Stop();
}
BENCHMARK(BM_FrameWithTheHud)->Unit(benchmark::kMicrosecond);

// A shot announced every 120 frames: the banner's tweens, the voice and applause cues, the stars.
void BM_FramesWithShotBanners(benchmark::State& state) {
    if (!StartTimeStage()) {
        state.SkipWithError("the game scene did not start a stage");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) UIPVEFightPanel::_inst->GetScore(7);
        GameLoop::Frame(1.0f / 60);
    }
    Stop();
}
BENCHMARK(BM_FramesWithShotBanners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
