// One game frame with 12 arrows in flight over a stage of 40 targets (20 ring boards of ten ring
// colliders, 20 breakables), the catch-all colliders, and a burst of 24 debris pieces tumbling on
// the ground: the arrows' motion and per-step ray casts on layer 9, the physics step and the rest of
// the frame. Arrows that reach the far end start again from the eye; the debris is thrown again
// every 90 frames. Reported as the median over repetitions, in microseconds per frame.
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Arrow.h"
#include "game/targets/TargetPrefab.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace qf {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kArrows = 12;
constexpr int kDebris = 24;
const Vector3 kEye{0, 6.8f, 0};

// What Build creates and Relaunch needs between frames. arrows and aims are parallel: aims[i]
// belongs to arrows[i], so add to both together. frame counts calls to Relaunch and times the
// debris throws.
struct Range {
    std::vector<Ref<Arrow>> arrows;
    std::vector<Ref<GameObject>> aims;  // what each arrow flies along (the AI's arrows keep to it)
    std::vector<Ref<Rigidbody>> debris;
    int frame = 0;
};

// Adds one target with its colliders as child objects on the arrows' target layer. A ring board
// has ten parts named 10 down to 1; a breakable has a single 0.5 cube named 10.
void AddTarget(Scene& scene, const std::string& name, const Vector3& at, bool rings) {
    GameObject* target = scene.CreateGameObject(name);
    target->transform()->SetPosition(at);
    auto* record = target->AddComponent<TargetPrefab>();
    record->ScoringRing = rings;
    record->FragileCargo = !rings;
    record->Score = 10;
    const int parts = rings ? 10 : 1;
    for (int i = 0; i < parts; ++i) {
        GameObject* part = scene.CreateGameObject(std::to_string(10 - i), target->transform());
        part->SetLayer(Arrow::kTargetLayer);
        // Ring boxes are 0.02 thick and 0.02 apart in depth, so they touch face to face without
        // overlapping.
        part->transform()->SetLocalPosition({0, 0, 0.02f * static_cast<float>(i)});
        // Sizes shrink with the name: i = 0 is ring 10 at 2.0 wide, i = 3 is ring 7 at 1.4, and i
        // = 9 is ring 1 at 0.2.
        const float size = rings ? 0.2f * static_cast<float>(10 - i) : 0.5f;
        part->AddComponent<BoxCollider>()->SetSize({size, size, rings ? 0.02f : 0.5f});
    }
}

// Puts an arrow back at its aim and shoots it, for the first flight and for repeats. Parenting
// comes first because the position and angles set next are relative to the aim. State and
// collision list are reset before ShootBegin, so nothing of the last flight carries over.
void Launch(Arrow& arrow, GameObject& aim) {
    Transform* t = arrow.transform();
    t->SetParent(aim.transform(), false);
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    arrow.arrowState = ArrowState::Wait;
    arrow.CollisionGaList.clear();
    arrow.ShootBegin();
}

// Places the pieces on a circle of radius 0.5 at height 3 around z = 40 and sends them outwards
// and up. Angles follow from the index, 0.7 radians apart, so each throw starts the same way.
void ThrowDebris(Range& range) {
    for (size_t i = 0; i < range.debris.size(); ++i) {
        Rigidbody& body = *range.debris[i];
        const float a = static_cast<float>(i) * 0.7f;
        body.transform()->SetPosition({std::cos(a) * 0.5f, 3.0f, 40.0f + std::sin(a) * 0.5f});
        body.SetVelocity({std::cos(a) * 3.0f, 4.0f, std::sin(a) * 3.0f});
        // Pieces that have come to rest may be asleep in the physics engine, which leaves sleeping
        // bodies out of the step, so they are woken explicitly.
        body.WakeUp();
    }
}

void Build(Scene& scene, Range& range) {
    scene.CreateGameObject("ConfigureManager")->AddComponent<ConfigureManager>();
    for (int i = 0; i < 40; ++i) {
        // Five columns, two heights, and four depth groups with a small stagger. Target 17 lands
        // at x = 0, y = 5 and z = 30 + 8 + 2 = 40.
        const float x = -12.0f + 6.0f * static_cast<float>(i % 5);
        const float y = 2.0f + 3.0f * static_cast<float>((i / 5) % 2);
        const float z = 30.0f + 8.0f * static_cast<float>(i / 10) + static_cast<float>(i % 3);
        AddTarget(scene, "Target_" + std::to_string(i < 20 ? 2 : 6), {x, y, z}, i < 20);
    }
    // Moved to z = 130, beyond the z = 120 at which Relaunch sends arrows back.
    if (GameObject* air = Instantiate(Resources::LoadPrefab("Air"))) air->transform()->SetPosition({0, 0, 130});
    Instantiate(Resources::LoadPrefab("Plane"));
    GameObject* arrowTemplate = Resources::LoadPrefab("Arrow");
    GameObject* model = Resources::LoadPrefab("Arrow_1001");
    for (int i = 0; i < kArrows; ++i) {
        GameObject* go = Instantiate(arrowTemplate);
        // A failed copy is skipped before anything is appended, so arrows and aims keep matching
        // indices even with fewer than 12 arrows.
        if (!go) continue;
        Instantiate(model, go->transform()->Find("Prefab"));
        auto* arrow = go->GetComponent<Arrow>();
        arrow->IsPlayer = false;
        // Fanned out and slightly up: the flights cross the whole field just above the targets.
        const float x = -9.0f + 6.0f * static_cast<float>(i % 4);
        // Four sideways values combine with three heights. As 4 and 3 share no factor, the 12
        // arrows get 12 different directions.
        const Vector3 direction = glm::normalize(Vector3(x, 0.6f + 0.2f * static_cast<float>(i % 3), 120.0f));
        GameObject* aim = scene.CreateGameObject("Aim " + std::to_string(i));
        aim->transform()->SetPosition(kEye);
        aim->transform()->SetRotation(math::LookRotation(direction));
        range.aims.emplace_back(aim);
        range.arrows.emplace_back(arrow);
        Launch(*arrow, *aim);
    }
    PrimitiveShape cube;
    cube.type = "box";
    cube.size = {0.2f, 0.2f, 0.2f};
    for (int i = 0; i < kDebris; ++i) {
        GameObject* piece = scene.CreateGameObject("Piece " + std::to_string(i));
        piece->AddComponent<MeshFilter>()->SetShape(cube);
        piece->AddComponent<MeshRenderer>();
        piece->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        range.debris.emplace_back(piece->AddComponent<Rigidbody>());
    }
    ThrowDebris(range);
}

// Called after each frame to keep the load steady: an arrow that has left the Shoot state or
// passed z = 120 is launched again, and one that no longer exists is skipped.
void Relaunch(Range& range) {
    for (size_t i = 0; i < range.arrows.size(); ++i) {
        Arrow* arrow = range.arrows[i].get();
        if (arrow && (arrow->arrowState != ArrowState::Shoot || arrow->transform()->position().z > 120.0f))
            Launch(*arrow, *range.aims[i]);
    }
    // The counter includes the 30 frames run before timing, so the first repeat throw falls on the
    // 60th measured frame, and then one follows every 90 frames, or 1.5 simulated seconds.
    if (++range.frame % 90 == 0) ThrowDebris(range);
}

void BM_ShootingFrame(benchmark::State& state) {
    // Console output would otherwise be part of the frame time. It is switched back on at the end.
    Log::SetConsoleEnabled(false);
    // Tweens, clock and active scene are global and the repetitions share one process, so each run
    // starts by clearing what an earlier one may have left.
    Tweens::KillAll();
    Time::Reset();
    Scene& scene = SceneManager::SetActiveScene(std::make_unique<Scene>("GameScene"));
    Range range;
    Build(scene, range);
    // Half a simulated second is run untimed, so the measurement starts with arrows under way and
    // debris already thrown.
    for (int i = 0; i < 30; ++i) {
        GameLoop::Frame(kDt);
        Relaunch(range);
    }
    for (auto _ : state) {
        GameLoop::Frame(kDt);
        Relaunch(range);
    }
    int flying = 0;
    // Counts the arrows still in flight as a check that the frames measured had the intended load;
    // a missing arrow adds 0. It must be read before SceneManager::Reset takes the scene down.
    for (const Ref<Arrow>& arrow : range.arrows) flying += arrow && arrow->arrowState == ArrowState::Shoot;
    state.counters["flying"] = flying;
    SceneManager::Reset();
    Tweens::KillAll();
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ShootingFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();
