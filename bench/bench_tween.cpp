// Per-frame cost of the tween kit with many running tweens.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// 10 000 endless transform tweens of mixed kinds on 2 500 objects.
void BM_TransformTweens(benchmark::State& state) {
    qf::Tweens::KillAll();
    qf::Scene scene("bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 4; ++i) {
        qf::Transform* t = scene.CreateGameObject("target")->transform();
        // At a count of 10000, i reaches 2499, so the move lasts from 1.0 s to about 3.5 s and the
        // loops drift apart instead of all turning round in the same frame.
        qf::Tweens::LocalMoveY(t, 2.0f, 1.0f + 0.001f * i).SetLoops(-1, qf::LoopType::Yoyo);
        qf::Tweens::LocalRotate(t, {0, 360, 0}, 2.0f, qf::RotateMode::FastBeyond360).SetLoops(-1);
        qf::Tweens::Scale(t, 1.5f, 0.5f).SetLoops(-1, qf::LoopType::Yoyo).SetEase(qf::Ease::InOutSine);
        qf::Tweens::Jump(t, {3, 0, 0}, 1.0f, 2, 1.5f).SetLoops(-1);
    }
    // This zero-length step keeps whatever the first update has to do for new tweens out of the
    // timed loop.
    qf::Tweens::Update(0.0f, 0.0f);
    for (auto _ : state) qf::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    // The item count is exact for multiples of 4 only: 10000 gives 2500 objects with four tweens
    // each.
    state.SetItemsProcessed(state.iterations() * count);
    // Endless tweens would otherwise run on into the next benchmark, and their targets go away
    // with the scene when this function returns.
    qf::Tweens::KillAll();
    qf::Tweens::Update(0.0f, 0.0f);
}
BENCHMARK(BM_TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10 000 endless value tweens through getters and setters.
void BM_ValueTweens(benchmark::State& state) {
    qf::Tweens::KillAll();
    const int count = static_cast<int>(state.range(0));
    // Sized once and not grown afterwards, because the getters and setters below keep raw pointers
    // to its elements.
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        qf::Tweens::To(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.0001f * i)
            .SetLoops(-1, qf::LoopType::Yoyo);
    }
    for (auto _ : state) qf::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * count);
    // The lambdas point into values, so their tweens have to end before the vector does.
    qf::Tweens::KillAll();
    qf::Tweens::Update(0.0f, 0.0f);
}
BENCHMARK(BM_ValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short tweens created and finished all the time: 500 new one-frame timers per frame over a
// steady 10 000 running ones.
void BM_TimerChurn(benchmark::State& state) {
    qf::Tweens::KillAll();
    // At 1e9 seconds none of these finishes during a run, which holds the background load steady.
    for (int i = 0; i < 10000; ++i) qf::Tweens::Delay(nullptr, 1e9f);
    int fired = 0;
    for (auto _ : state) {
        // A delay of 0.01 s is shorter than the 1/60 s step (about 0.0167 s), so a single update
        // is enough for a batch to come due and batches do not pile up.
        for (int i = 0; i < 500; ++i) qf::Timers::After(nullptr, 0.01f, [&fired] { ++fired; });
        qf::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
    qf::Tweens::KillAll();
    qf::Tweens::Update(0.0f, 0.0f);
}
BENCHMARK(BM_TimerChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
