// Costs of the stage's targets: reading and writing motion programs, placing a stage, and a frame
// of many moving targets.
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/tween/Tweens.h"
#include "game/stage/FloatText.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPlacement.h"
#include "game/targets/TargetPrefab.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace qf;

// One motion program used by the parsing, stage and frame benchmarks. The adjacent literals join
// into a single string, so each piece except the last ends in a space to keep the bracketed pairs
// apart.
const char* kProgram =
    "[AnimationNumber:2] [AnimationListMove0:1] [AnimationListRotate0:3] [AnimationListMove1:6] "
    "[AnimationListRotate1:0] [IsLoop:True] [LoopIgnore:False] [LoopFromFirst:False] [IsOverTurn:False] "
    "[MoveDistance:3] [MoveTime:2] [MoveSpeed:0] [RollSpeed:0] [RotateSpeed:45] [RotateAngle:0] [RotateTime:0] "
    "[OverTurnTime:0] [StandWaitTime:1] [LieWaitTime:0] [LieTime:0] [RockAngle:0] [RockTime:0] [RockNumber:0] "
    "[JumpDistance:0] [JumpTime:0] [JumpHeight:0] [JumpNumber:0] [BabyOutsideScale:1] [BabyOutsideScore:0] "
    "[BabyLayerNumber:0] [BabyOnceLayerScore:0] [BabyOnceLayerScale:0] [ZombieRandomX:0]";

void BM_FloatText(benchmark::State& state) {
    std::string out;
    // The value grows by 0.37 per iteration, so formatting and parsing see varied digits and not
    // one repeated number. The string is cleared and used again, which spares a new buffer each
    // time.
    float v = 0.1f;
    for (auto _ : state) {
        out.clear();
        FloatText::Append(out, v);
        benchmark::DoNotOptimize(FloatText::ParseFloat(out));
        v += 0.37f;
    }
}
BENCHMARK(BM_FloatText);

void BM_ReadMotionProgram(benchmark::State& state) {
    Scene scene("bench");
    // One component reads the program over and over, so creating objects stays outside the timing.
    auto* motion = scene.CreateGameObject("Target_7")->AddComponent<TargetAnimation>();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(motion->ReadProgram(kProgram, error));
}
BENCHMARK(BM_ReadMotionProgram)->Unit(benchmark::kMicrosecond);

// A stage of 12 targets placed and written back, as the editor's load and save do.
void BM_PlaceAndWriteStage(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene& scene = SceneManager::SetActiveScene(std::make_unique<Scene>("bench"));
    // The original lives in a scene of its own, apart from the active one that the placed targets
    // go into.
    Scene templates("templates", false);
    std::vector<Ref<GameObject>> list;
    GameObject* original = templates.CreateGameObject("Target_7");
    original->AddComponent<TargetPrefab>();
    original->AddComponent<TargetAnimation>();
    list.emplace_back(original);
    // Twelve records joined by commas, each ending in the motion program. The first starts
    // Target_7_-6_0_30_1_1_1_10_0_ and the last Target_7_5_0_41_1_1_1_10_0_, so name and position
    // differ by index only.
    std::string stage;
    for (int i = 0; i < 12; ++i)
        stage += (i ? "," : "") + std::string("Target_7_") + std::to_string(i - 6) + "_0_" + std::to_string(30 + i) +
                 "_1_1_1_10_0_" + kProgram;
    Transform* parent = scene.CreateGameObject("TargetParent")->transform();
    for (auto _ : state) {
        TargetPlacement::DataToTargets(stage, parent, list, nullptr);
        benchmark::DoNotOptimize(TargetPlacement::TargetsToData(parent));
        // No game frame runs here, so objects destroyed during the iteration are flushed by hand;
        // otherwise they would pile up from one iteration to the next.
        scene.FlushDestroyed(0);
    }
    SceneManager::Reset();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_PlaceAndWriteStage)->Unit(benchmark::kMicrosecond);

// Whole game frames with N targets sliding back and forth and spinning.
void BM_MovingTargetsFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Scene& scene = SceneManager::SetActiveScene(std::make_unique<Scene>("bench"));
    Transform* parent = scene.CreateGameObject("TargetParent")->transform();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene.CreateGameObject("Target_7", parent);
        // Rows of ten, one unit apart: target 23 stands at x = 3, z = 32. A larger count adds rows
        // in depth and does not stack targets on each other.
        go->transform()->SetLocalPosition(Vector3(static_cast<float>(i % 10), 0, 30.0f + static_cast<float>(i / 10)));
        go->AddComponent<TargetPrefab>();
        go->AddComponent<TargetAnimation>()->StrDataToTargetAnimation(kProgram);
    }
    // Ten untimed frames let first-frame work, such as component starts, finish before measuring.
    for (int i = 0; i < 10; ++i) GameLoop::Frame(1.0f / 60.0f);
    for (auto _ : state) GameLoop::Frame(1.0f / 60.0f);
    // Counting targets and not frames gives a rate per target, so the runs with 50 and 500 show
    // directly how the cost scales.
    state.SetItemsProcessed(state.iterations() * count);
    // Tweens are kept outside the scene, so they are ended separately and do not run on into the
    // next benchmark.
    Tweens::KillAll();
    SceneManager::Reset();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MovingTargetsFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
