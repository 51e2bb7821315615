// Per-frame cost of the scene's phases with many objects carrying a trivial component.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Does one addition in Update and one multiplication in LateUpdate, so the measured time is mostly
// the scene's own work of reaching the components.
class Spinner : public qf::Component {
    QF_COMPONENT(Spinner)
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += qf::Time::deltaTime(); }
    // The shrink keeps angle bounded over a long run: with a delta of 1/60 it balances the gain
    // near 16.65, since 0.999 * (16.65 + 0.0167) is 16.65 again.
    void LateUpdate() override { angle *= 0.999f; }
};

void BM_SceneFrame(benchmark::State& state) {
    qf::Scene scene("bench");
    const int count = static_cast<int>(state.range(0));
    scene.BeginBuild();
    for (int i = 0; i < count; ++i) scene.CreateGameObject("object " + std::to_string(i))->AddComponent<Spinner>();
    scene.EndBuild();
    // Handles the starts of the new objects before timing begins; the loop creates nothing, so its
    // own RunStarts meets no newcomers.
    scene.RunStarts();
    for (auto _ : state) {
        qf::Time::BeginFrame(1.0f / 60.0f);
        scene.RunStarts();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.FlushDestroyed(qf::Time::deltaTime());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same frame while 50 objects are destroyed and 50 created every frame.
void BM_SceneFrameWithChurn(benchmark::State& state) {
    qf::Scene scene("bench");
    const int count = static_cast<int>(state.range(0));
    std::vector<qf::Ref<qf::GameObject>> live;
    for (int i = 0; i < count; ++i) {
        qf::GameObject* go = scene.CreateGameObject("object");
        go->AddComponent<Spinner>();
        live.emplace_back(go);
    }
    // The cursor goes round live in creation order, so each frame replaces the oldest 50; with
    // 5000 objects a slot comes up again after 100 frames.
    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            qf::Destroy(live[next].get());
            qf::GameObject* go = scene.CreateGameObject("object");
            go->AddComponent<Spinner>();
            // The slot must take the new object, or the cursor would later destroy the old one a
            // second time.
            live[next] = qf::Ref<qf::GameObject>(go);
            next = (next + 1) % live.size();
        }
        qf::Time::BeginFrame(1.0f / 60.0f);
        scene.RunStarts();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.FlushDestroyed(qf::Time::deltaTime());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneFrameWithChurn)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Reading world positions of a deep hierarchy after the root moved.
void BM_WorldPositionsAfterRootMove(benchmark::State& state) {
    qf::Scene scene("bench");
    qf::Transform* root = scene.CreateGameObject("root")->transform();
    std::vector<qf::Transform*> all;
    // 100 branches of 50 leaves give 5000 leaves two levels below the root; only the leaves are
    // read.
    for (int i = 0; i < 100; ++i) {
        qf::Transform* parent = scene.CreateGameObject("branch", root)->transform();
        for (int k = 0; k < 50; ++k) all.push_back(scene.CreateGameObject("leaf", parent)->transform());
    }
    float x = 0.0f;
    for (auto _ : state) {
        // x grows each time, so an iteration cannot reuse the world positions of the one before.
        root->SetPosition({x += 0.01f, 0, 0});
        float sum = 0.0f;
        for (qf::Transform* t : all) sum += t->position().x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_WorldPositionsAfterRootMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
