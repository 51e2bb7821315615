// Physics figures: segment ray casts against many mesh colliders, and a pile of bodies settling
// after a burst. Each reports the median and 90th percentile of microseconds per frame.
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace qf;

namespace {

// A UV sphere of radius 0.5 (about 2 x rings x segments triangles), faces outward.
std::shared_ptr<Mesh> SphereMesh(int rings, int segments) {
    auto m = std::make_shared<Mesh>();
    m->SetName("sphere");
    for (int r = 0; r <= rings; ++r) {
        const float phi = math::kPi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * math::kPi * s / segments;
            m->positions.push_back(0.5f * Vector3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)));
        }
    }
    // Each ring holds segments + 1 vertices, the last repeating the first, so s + 1 needs no wrap.
    // With 16 segments, at(1, 0) is 17.
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 n = glm::cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
        // The sphere is centred on the origin, so the sum of the corners points outward; a normal
        // against it means the winding is inward and two corners are swapped. In the pole rows one
        // triangle of each pair has practically no area, so its order does not matter.
        if (glm::dot(n, m->positions[a] + m->positions[b] + m->positions[c]) < 0.0f) std::swap(b, c);
        m->indices.insert(m->indices.end(), {a, b, c});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            tri(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            tri(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    m->RecalculateBounds();
    return m;
}

// A flat disc (a ring target's face) of radius 0.5 in the XY plane facing -Z.
std::shared_ptr<Mesh> DiscMesh(int segments) {
    auto m = std::make_shared<Mesh>();
    m->SetName("disc");
    m->positions.push_back(Vector3(0.0f));
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * math::kPi * s / segments;
        m->positions.push_back(0.5f * Vector3(std::cos(a), std::sin(a), 0.0f));
    }
    for (int s = 0; s < segments; ++s) {
        // Index 0 is the centre, hence the 1 +. The rim wraps instead of repeating a vertex: with
        // 32 segments the last triangle has b = 32 and c = 1.
        uint32_t b = 1 + s, c = 1 + (s + 1) % segments;
        const Vector3 n = glm::cross(m->positions[b] - m->positions[0], m->positions[c] - m->positions[0]);
        if (n.z > 0.0f) std::swap(b, c);
        m->indices.insert(m->indices.end(), {0u, b, c});
    }
    m->RecalculateBounds();
    return m;
}

// Keeps one sample per frame, because the benchmark's own timing yields a mean and not
// percentiles. Report sorts the samples in place, so their frame order is lost.
struct FrameTimes {
    std::vector<double> us;
    void Report(benchmark::State& state) {
        if (us.empty()) return;
        std::sort(us.begin(), us.end());
        // Percentiles are picked by index without interpolation: of 1500 sorted samples, us[750]
        // and us[1350]. The early return above keeps an empty list from being indexed.
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p90_us"] = us[us.size() * 9 / 10];
    }
};

// Runs fn once and returns its wall time in microseconds; work left outside the callable is not in
// the sample.
template <class Fn>
double TimeUs(Fn&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// 200 mesh colliders on layers 0, 9 and 13 along a range, optionally a tenth of them moving
// each frame as tweens move targets; 1 000 segment casts per frame on layer 9. Segments of 3
// units are what a flying arrow casts each frame; 100-unit ones cross most of the range.
void BM_SegmentRaycasts(benchmark::State& state) {
    const float length = static_cast<float>(state.range(0));
    const bool moving = state.range(1) != 0;
    Time::Reset();
    Physics::ResetSettings();
    Scene scene("bench");
    // A fixed seed gives the same targets and segments each time the function is entered, so cases
    // differ only in their arguments.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const std::shared_ptr<Mesh> meshes[] = {SphereMesh(12, 16), DiscMesh(32), SphereMesh(6, 8)};
    const int layers[] = {0, 9, 13};
    std::vector<Transform*> movers;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = scene.CreateGameObject("target");
        // Layer and mesh share the index i % 3, so layer 9 holds just the 67 discs; the spheres on
        // layers 0 and 13 are there for the mask to reject.
        go->SetLayer(layers[i % 3]);
        go->transform()->SetPosition({u(rng) * 60 - 30, u(rng) * 10, 10 + u(rng) * 150});
        go->transform()->SetEulerAngles({0, u(rng) * 360, 0});
        go->transform()->SetLocalScale(Vector3(1.0f + 3.0f * u(rng)));
        go->AddComponent<MeshCollider>()->SetSharedMesh(meshes[i % 3]);
        // Picks 20 movers, of which seven (10, 40, ... 190) are on the layer that is cast against.
        if (i % 10 == 0) movers.push_back(go->transform());
    }
    struct Segment { Vector3 from, to; };
    std::vector<Segment> segments(1000);
    for (Segment& s : segments) {
        // The start leaves room for the length, so a segment ends no further than z = 160, where
        // the targets end: 100-unit segments start between 0 and 60.
        s.from = {u(rng) * 60 - 30, u(rng) * 10, u(rng) * (160 - length)};
        s.to = s.from + glm::normalize(Vector3(u(rng) * 0.1f - 0.05f, u(rng) * 0.1f - 0.05f, 1.0f)) * length;
    }
    std::vector<RaycastHit> hits;
    hits.reserve(64);
    FrameTimes times;
    size_t totalHits = 0;
    float clock = 0.0f;
    for (auto _ : state) {
        clock += 1.0f / 60.0f;
        times.us.push_back(TimeUs([&] {
            // Moving is inside the timed callable, so whatever the colliders' new positions cost
            // is counted. The sine is a step added to the position, not the position itself; over
            // time the steps cancel and a target stays within about 2.4 units of its start. Adding
            // k puts the movers out of phase.
            if (moving)
                for (size_t k = 0; k < movers.size(); ++k)
                    movers[k]->SetLocalPosition(movers[k]->localPosition() + Vector3(0.02f * std::sin(clock + k), 0, 0));
            for (const Segment& s : segments) totalHits += Physics::LinecastAll(s.from, s.to, 1u << 9, hits);
        }));
    }
    benchmark::DoNotOptimize(totalHits);
    state.counters["hits_per_frame"] = static_cast<double>(totalHits) / static_cast<double>(times.us.size());
    times.Report(state);
}
BENCHMARK(BM_SegmentRaycasts)
    ->ArgsProduct({{3, 100}, {0, 1}})
    ->ArgNames({"length", "moving"})
    ->Unit(benchmark::kMicrosecond);

// 150 small bodies resting in heaps; a growing sphere and an explosion throw them about, then
// they settle over five seconds. Frames of 1/60 s through the FixedUpdate frame system.
class Burst {
public:
    Burst() {
        Time::Reset();
        Physics::ResetSettings();
        scene_ = std::make_unique<Scene>("burst");
        GameObject* floor = scene_->CreateGameObject("floor");
        // Half the box's height of 1 below zero, so the floor's top is at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        for (int i = 0; i < 150; ++i) {
            GameObject* go = scene_->CreateGameObject("piece");
            const int heap = i % 3;
            // Heaps stand at x = -3, 0 and 3 with 50 pieces each, five to a level, from y = 0.2 to
            // 2.9. Piece 31 goes to heap 1 at level 0, as 31 / 3 % 10 is 0.
            go->transform()->SetPosition({-3.0f + 3.0f * heap + 0.6f * u(rng), 0.2f + 0.3f * (i / 3 % 10), 0.6f * u(rng)});
            go->transform()->SetEulerAngles({0, 360 * u(rng), 0});
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize({0.2f + 0.1f * u(rng), 0.15f, 0.2f + 0.1f * u(rng)});
            go->AddComponent<Rigidbody>();
            pieces_.push_back(go->transform());
        }
        // sphere_ is still null, so these frames only step the physics. They do count in frame_,
        // which is 180 when the constructor ends.
        for (int f = 0; f < 180; ++f) Frame();  // let the heaps rest before the burst
        sphere_ = scene_->CreateGameObject("sphere");
        sphere_->transform()->SetPosition({0, 0.5f, 0});
        sphere_->transform()->SetLocalScale(Vector3(0.0f));
        sphere_->AddComponent<SphereCollider>();
        for (Transform* t : pieces_)
            t->gameObject()->GetComponent<Rigidbody>()->AddExplosionForce(8.0f, {0, 0, 0}, 8.0f, 1.0f, ForceMode::Impulse);
    }
    void Frame() {
        if (sphere_) {
            ++growFrame_;
            // The scale rises from 0.67 to 4 over six frames; the seventh removes the sphere
            // before its step, and clearing the pointer keeps later frames off the destroyed
            // object.
            if (growFrame_ <= 6) sphere_->transform()->SetLocalScale(Vector3(4.0f * growFrame_ / 6.0f));
            else {
                DestroyImmediate(sphere_);
                sphere_ = nullptr;
            }
        }
        Time::BeginFrame(1.0f / 60.0f);
        // Only the FixedUpdate phase runs, so the samples hold no update or render work.
        FrameSystems::Run(FramePhase::FixedUpdate, *scene_);
        ++frame_;
    }
    int frame() const { return frame_; }

private:
    std::unique_ptr<Scene> scene_;
    // Plain pointers into scene_, which must outlive their use.
    std::vector<Transform*> pieces_;
    GameObject* sphere_ = nullptr;
    int growFrame_ = 0;
    int frame_ = 0;
};

void BM_BurstSettling(benchmark::State& state) {
    auto burst = std::make_unique<Burst>();
    // Each Burst has run the same 180 frames when built, so this value also fits the ones that
    // replace it below.
    const int start = burst->frame();
    FrameTimes times;
    for (auto _ : state) {
        if (burst->frame() - start >= 300) {
            state.PauseTiming();
            // The old scene goes first, since the new constructor resets the shared Time and
            // Physics settings. Both steps are untimed, as building includes the 180 resting
            // frames.
            burst.reset();
            burst = std::make_unique<Burst>();
            state.ResumeTiming();
        }
        times.us.push_back(TimeUs([&] { burst->Frame(); }));
    }
    times.Report(state);
}
// 1500 iterations are five whole bursts of 300 frames, so the percentiles weigh the violent start
// and the quiet end alike in each run.
BENCHMARK(BM_BurstSettling)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
