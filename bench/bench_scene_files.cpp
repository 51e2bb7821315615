// Building scenes from files and copying templates (Instantiate), the work a scene switch and a
// shot (a new arrow) cost.
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include <benchmark/benchmark.h>

namespace qf {
namespace {

// Test component with a number, a vector, a list and an object reference, so loading and copying
// deal with four kinds of field. Reflect gives the visitor the names that SceneText uses as JSON
// keys; the two must stay in step.
class BenchFlight : public Component {
    QF_COMPONENT(BenchFlight)
public:
    float speed = 60;
    Vector3 wind{0, 0, 0};
    std::vector<float> samples{1, 2, 3, 4};
    Ref<GameObject> tip;
    void Reflect(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("wind", wind);
        v.Field("samples", samples);
        v.Field("tip", tip);
    }
};
QF_REGISTER_COMPONENT(BenchFlight);

// Writes a JSON scene of the given number of objects. Object 3 is named T3, has a child Tip, and
// its component refers to that child by the path T3/Tip. The comma goes before each object except
// the first, so zero objects still give a valid empty list.
std::string SceneText(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ",";
        text += R"({"name": "T)" + std::to_string(i) + R"(", "transform": {"localPosition": [1, 2, 3]},
                   "components": [{"type": "BenchFlight", "speed": 3, "tip": {"path": "T)" + std::to_string(i) +
                R"(/Tip"}}], "children": [{"name": "Tip"}]})";
    }
    return text + "]}";
}

void BM_LoadScene(benchmark::State& state) {
    const std::string text = SceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new scene per iteration keeps loads from piling up. Its construction and destruction,
        // and the making of the source from text, are part of the measured time.
        Scene scene("Bench");
        auto source = SceneSource::FromText(text, "bench.json", SceneSource::Kind::Scene);
        benchmark::DoNotOptimize(SceneLoader::LoadInto(scene, source));
    }
    // Each listed object brings one child, so Arg(100) counts 200 objects per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LoadScene)->Arg(100)->Arg(1000);

void BM_InstantiateArrow(benchmark::State& state) {
    Scene templates("Templates", false);
    GameObject* arrow = templates.CreateGameObject("Arrow");
    GameObject* tip = templates.CreateGameObject("Tip", arrow->transform());
    templates.CreateGameObject("Model", arrow->transform());
    // The reference points inside the template's own hierarchy, so the copied component carries an
    // object reference as well as plain values.
    arrow->AddComponent<BenchFlight>()->tip = Ref<GameObject>(tip);
    Scene scene("Bench");
    GameObject* quiver = scene.CreateGameObject("Quiver");
    for (auto _ : state) {
        GameObject* copy = Instantiate(arrow, quiver->transform());
        benchmark::DoNotOptimize(copy);
        // Destroying the copy at once keeps the quiver from growing, so iterations stay
        // comparable; the result is the cost of a copy plus its removal.
        scene.DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateArrow);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();
