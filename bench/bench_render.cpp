// One frame of a busy match scene at 1080 x 1920 under Mesa's software renderer, in a window on a
// private Xvfb display: 300 lit meshes along the range, about a hundred particle effects, and 150
// UI widgets' worth of draw list. The budget of a frame is 16.7 ms.
//
//   RenderFrame/...         every frame phase, then glFinish (the GPU work is counted)
//   RenderFramePresent/...  the same plus Window::Present (the copy to the X server)
//   RenderFrameWithoutUI/.. the same without the UI draw list
//   HeadlessFrame/...       the same phases with the renderer headless: update and particles only
//
// The widgets are the UI toolkit's when it is part of the build, else a stand-in draw list of the
// same size (the syntheticUI counter says which). Set QF_BENCH_SCREENSHOT=file.png to save a frame.
#include "support/ScreenshotWindow.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/GlApi.h"
#if __has_include("engine/ui/UI.h")
#include "engine/ui/UI.h"
#define QF_BENCH_REAL_UI 1
#endif
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace qf {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kMeshes = 300;
constexpr int kEffects = 100;
constexpr int kWidgets = 150;

// State shared by the benchmarks here, built once by Shared. While ready is false the scene must
// not be used, and error holds what the window start reported. The scene is declared after the
// window, so on destruction it goes first.
struct World {
    test::ScreenshotWindow window;
    std::unique_ptr<Scene> scene;
    bool ready = false;
    std::string error;
    bool syntheticUI = false;
};

// Adds one object with a mesh filter and renderer. The material is assigned as shared, so the many
// meshes use the few materials made in BuildScene and not a copy each.
GameObject* Mesh(Scene& s, const char* name, const PrimitiveShape& shape, const Vector3& at, const Vector3& euler,
                 const std::shared_ptr<Material>& m) {
    GameObject* go = s.CreateGameObject(name);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    go->AddComponent<MeshFilter>()->SetShape(shape);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}

PrimitiveShape Shape(const char* type, float radius = 0.5f, float height = 2, Vector3 size = {1, 1, 1}) {
    PrimitiveShape p;
    p.type = type;
    p.radius = radius;
    p.height = height;
    p.size = size;
    return p;
}

// Fills the scene with a camera, a light, 300 meshes and 100 particle effects. Positions come from
// the loop index through sin and fmod, not from random numbers, so the layout is the same in each
// process and results can be compared.
void BuildScene(Scene& s) {
    GameObject* cam = s.CreateGameObject("MainCamera");
    cam->transform()->SetPosition({0, 6.8f, 0});
    Camera* c = cam->AddComponent<Camera>();
    c->usePhysicalProperties = true;
    c->sensorSize = {36, 24};
    c->focalLength = 20;
    c->farClipPlane = 1000;
    c->lensShift = {0.02f, -0.05f};

    GameObject* sun = s.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;
    // Sky and fog are set on RenderSettings itself and not on the scene passed in, so they apply
    // beyond this scene object.
    RenderSettings::skybox = Material::Create("Skybox/Procedural");
    RenderSettings::skybox->tintColor = Color(0.5f, 0.5f, 0.5f, 1);
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 120;
    RenderSettings::fogEndDistance = 600;

    auto grass = Material::Create("Mobile/DiffuseX", Color(0.45f, 0.7f, 0.35f));
    auto wood = Material::Create("Mobile/DiffuseX", Color(0.6f, 0.42f, 0.25f));
    auto leaves = Material::Create("Mobile/DiffuseX", Color(0.2f, 0.5f, 0.25f));
    auto board = Material::Create("Mobile/DiffuseX", Color(0.95f, 0.9f, 0.8f));
    auto red = Material::Create("Mobile/DiffuseX", Color(0.85f, 0.15f, 0.1f));
    auto stone = Material::Create("Mobile/Diffuse");

    int made = 0;
    PrimitiveShape ground = Shape("plane");
    ground.size = {200, 1, 600};
    Mesh(s, "Ground", ground, {0, 0, 280}, {0, 0, 0}, grass);
    // The ground counts as the first mesh, so the target loop below starts from 1.
    ++made;
    // Ring targets down the range: a board, a red centre and a post each.
    for (int i = 0; made + 3 <= 150; ++i) {
        // Targets stand 9 units apart in depth and sway within 8 units of the centre line.
        // Starting from 1 mesh and adding 3 a round, the loop makes 49 targets, the last at z =
        // 457, and leaves made at 148.
        const float z = 25.0f + i * 9.0f, x = std::sin(i * 1.7f) * 8.0f;
        PrimitiveShape disc = Shape("cylinder", 1.2f, 0.2f);
        Mesh(s, "Board", disc, {x, 3, z}, {-90, 0, 0}, board);
        // The red centre is thicker than the board and 0.05 nearer the camera, so its face stands
        // in front of the board and is not buried in it.
        Mesh(s, "Red", Shape("cylinder", 0.4f, 0.25f), {x, 3, z - 0.05f}, {-90, 0, 0}, red);
        Mesh(s, "Post", Shape("box", 0, 0, {0.2f, 3, 0.2f}), {x, 1.5f, z + 0.2f}, {0, 0, 0}, wood);
        made += 3;
    }
    // Trees and rocks along both sides.
    for (int i = 0; made < kMeshes; ++i) {
        // Two consecutive indices share a depth and take opposite sides: i = 0 and 1 stand at z =
        // 15, i = 2 and 3 at z = 22. The sideways distance stays between 16 and 25, clear of the
        // targets.
        const float side = i % 2 ? 1.0f : -1.0f, z = 15.0f + (i / 2) * 7.0f;
        const float x = side * (16.0f + std::fmod(i * 3.7f, 9.0f));
        // Each fifth item is a rock of one mesh, the others are trees of two, so five items add 9
        // meshes. From 148, sixteen such rounds and four more trees reach exactly 300. Other
        // starting counts or limits can overshoot by one, because a tree adds two after a single
        // check.
        if (i % 5 == 4) {
            Mesh(s, "Rock", Shape("sphere", 1.2f), {x, 0.6f, z}, {0, i * 37.0f, 0}, stone);
            ++made;
            continue;
        }
        Mesh(s, "Trunk", Shape("cylinder", 0.3f, 3), {x, 1.5f, z}, {0, 0, 0}, wood);
        PrimitiveShape crown = Shape("cone", 2.0f, 5);
        Mesh(s, "Crown", crown, {x, 5.5f, z}, {0, 0, 0}, leaves);
        made += 2;
    }

    // Particle effects: dust, sparks and smoke puffs, some additive, some alpha blended.
    auto additive = Material::Create("Particles/Additive");
    // Borrows the default particle texture, so additive and default effects draw the same sprite
    // and differ in material only.
    additive->mainTexture = ParticleSystem::DefaultMaterial()->mainTexture;
    for (int i = 0; i < kEffects; ++i) {
        GameObject* go = s.CreateGameObject("Effect");
        go->transform()->SetPosition({std::sin(i * 0.9f) * 10, 1.5f + (i % 4), 20.0f + i * 2.2f});
        go->transform()->SetEulerAngles({-60, 0, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        // At 20 particles a second and lifetimes averaging about 1.5 seconds, an effect settles
        // near 30 live particles, or roughly 3000 over the 100 effects.
        ps->rateOverTime = 20;
        ps->startLifetime = {1.0f, 2.0f};
        ps->startSpeed = {1, 3};
        ps->startSize = {0.3f, 0.8f};
        ps->gravityModifier = i % 3 == 0 ? 0.3f : 0.0f;
        // Odd effects simulate in world space and, below, use the additive material; even ones
        // stay local with the default material. Both paths are therefore exercised in the same
        // frame.
        ps->simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
        ps->colorOverLifetime.keys = {{0, Color(1, 0.9f, 0.6f, 1)}, {1, Color(1, 0.4f, 0.1f, 0)}};
        ps->sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.5f}};
        if (i % 2) ps->material = additive;
    }
}

#ifdef QF_BENCH_REAL_UI
// 150 widgets of the toolkit on a screen-space canvas: panels with a label and a button each.
void BuildWidgets(Scene& s) {
    GameObject* canvas = UI::CreateCanvas(s, "Canvas");
    const int perRow = 3;
    int made = 0;
    for (int i = 0; made < kWidgets; ++i) {
        GameObject* panel = UI::CreateWidget(s, "Panel", canvas->transform());
        RectTransform* rt = UI::RectOf(panel);
        // Anchor and pivot are both the top left corner, so offsets run right and downwards, with
        // y negative. Panel 4 is in column 1, row 1, at (264, -66).
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({240, 48});
        rt->SetAnchoredPosition({12.0f + (i % perRow) * 252.0f, -12.0f - (i / perRow) * 54.0f});
        panel->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.5f, 0.8f);
        ++made;
        GameObject* label = UI::CreateWidget(s, "Label", panel->transform());
        RectTransform* lt = UI::RectOf(label);
        // With a zero size delta the anchors alone set the size: the label fills the left 60% of
        // its panel, and the button further down takes 65% to 95%.
        lt->SetAnchors({0, 0}, {0.6f, 1});
        lt->SetSizeDelta({0, 0});
        Text* text = label->AddComponent<Text>();
        text->text = "Stage " + std::to_string(i + 1);
        text->fontSize = 22;
        text->raycastTarget = false;
        ++made;
        // Stops between label and button when the limit falls there, as it would for 149 widgets.
        // With 150 the loop ends after 50 complete panels.
        if (made >= kWidgets) break;
        GameObject* button = UI::CreateWidget(s, "BtnPlay", panel->transform());
        RectTransform* bt = UI::RectOf(button);
        bt->SetAnchors({0.65f, 0.1f}, {0.95f, 0.9f});
        bt->SetSizeDelta({0, 0});
        button->AddComponent<Image>()->color = Color(0.3f, 0.8f, 0.3f, 1);
        button->AddComponent<Button>();
        ++made;
    }
}
#else
// Stands in for 150 widgets where the UI toolkit is not linked: a nine-sliced panel and a ten-letter
// label each.
void SyntheticUI(Scene&, UIDrawList& out) {
    // Static because the draw command keeps a pointer to it, which must stay valid after this
    // function returns; it also means the pixels are filled only on the first call.
    static Texture atlas = [] {
        Texture t(64, 64);
        std::vector<uint8_t>& px = t.mutablePixels();
        for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 4 == 3) ? 200 : 255;
        return Texture(t);
    }();
    auto quad = [&](float x, float y, float w, float h, const Color& c) {
        // Indices count from the start of the whole vertex list, so the current size is the base
        // of this quad. The six indices form two triangles sharing the edge from b + 1 to b + 2.
        const uint32_t b = static_cast<uint32_t>(out.vertices.size());
        out.vertices.push_back({{x, y}, {0, 1}, c});
        out.vertices.push_back({{x + w, y}, {1, 1}, c});
        out.vertices.push_back({{x, y + h}, {0, 0}, c});
        out.vertices.push_back({{x + w, y + h}, {1, 0}, c});
        out.indices.insert(out.indices.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
    };
    // The list may already hold indices of other commands, so the start is noted here and the
    // count is taken as a difference at the end.
    const uint32_t first = static_cast<uint32_t>(out.indices.size());
    for (int i = 0; i < kWidgets; ++i) {
        // Six columns by 25 rows. The last panel ends at x = 1055 and y = 1876, so the whole set
        // lies inside the 1080 x 1920 frame.
        const float x = 20.0f + (i % 6) * 175.0f, y = 40.0f + (i / 6) * 74.0f, w = 160, h = 60;
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx) quad(x + sx * w / 3, y + sy * h / 3, w / 3, h / 3, Color(0.2f, 0.3f, 0.5f, 0.8f));
        for (int letter = 0; letter < 10; ++letter) quad(x + 10 + letter * 14, y + 20, 12, 20, Color::White());
    }
    // One command covers everything, since all quads use the same texture. A widget is 9 panel
    // quads and 10 letter quads, so 150 of them make 2850 quads and 17,100 indices.
    UIDrawCommand cmd;
    cmd.texture = &atlas;
    cmd.firstIndex = first;
    cmd.indexCount = static_cast<uint32_t>(out.indices.size()) - first;
    out.commands.push_back(cmd);
}
#endif

// Null until Shared first runs. It marks that the setup was attempted and lets main reach the
// world for teardown without creating it.
World* g_world = nullptr;

// Builds the world on the first call and returns the same one afterwards. g_world is set before
// the window is started, so a failed start is not retried: later callers get ready == false and
// the same error, and must check it.
World& Shared() {
    static World w;
    if (g_world) return w;
    g_world = &w;
    if (!w.window.Start(kWidth, kHeight, &w.error, kWidth, kHeight)) return w;
    w.scene = std::make_unique<Scene>("bench");
    BuildScene(*w.scene);
#ifdef QF_BENCH_REAL_UI
    BuildWidgets(*w.scene);
#else
    g_uiDrawListBuilder = SyntheticUI;
    w.syntheticUI = true;
#endif
    Time::Reset();
    w.ready = true;
    return w;
}

// Runs one frame by hand through the phases and scene steps in a fixed order. The time step is
// 1/60 second however long the frame really takes, so a slow renderer does not change how much is
// simulated per iteration.
void Frame(Scene& s) {
    Time::BeginFrame(1.0f / 60.0f);
    FrameSystems::Run(FramePhase::EarlyUpdate, s);
    s.RunStarts();
    FrameSystems::Run(FramePhase::FixedUpdate, s);
    FrameSystems::Run(FramePhase::InputEvents, s);
    s.RunUpdate();
    FrameSystems::Run(FramePhase::AfterUpdate, s);
    FrameSystems::Run(FramePhase::Animation, s);
    s.RunLateUpdate();
    FrameSystems::Run(FramePhase::PostLateUpdate, s);
    // Drawing comes after the update and late update steps, so it shows this frame's positions;
    // destroyed objects are flushed only after it.
    FrameSystems::Run(FramePhase::Render, s);
    s.FlushDestroyed(Time::deltaTime());
    FrameSystems::Run(FramePhase::EndOfFrame, s);
}

int LiveParticles(Scene& s) {
    int n = 0;
    // The registry is not tied to one scene, so renderers of other scenes are filtered out. The
    // kind check is what makes the static_cast to ParticleSystem valid.
    for (RendererComponent* r : RenderRegistry::renderers())
        if (r->kind() == RendererComponent::Kind::Particles && r->gameObject()->scene() == &s)
            n += static_cast<ParticleSystem*>(r)->particleCount();
    return n;
}

void Warm(World& w) {
    // 150 frames of 1/60 second are 2.5 simulated seconds, longer than the 2 second maximum
    // particle lifetime, so deaths have caught up with emission.
    for (int i = 0; i < 150; ++i) Frame(*w.scene);  // particles reach their steady count
    if (const char* shot = std::getenv("QF_BENCH_SCREENSHOT"); shot && *shot) {
        Frame(*w.scene);
        Renderer::Screenshot(shot);
    }
}

// Takes the renderer's figures once, after the loop; they are not averaged over the iterations.
// Call it before anything else renders.
void Report(benchmark::State& state, World& w) {
    const Renderer::Stats st = Renderer::stats();
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
    state.counters["particles"] = LiveParticles(*w.scene);
    state.counters["syntheticUI"] = w.syntheticUI ? 1 : 0;
}

// Shared body of the three drawing benchmarks. Drawing is switched on before the warm-up, because
// a headless run may have come earlier, and the warm-up happens once per process, not once per
// repetition.
void RenderFrame(benchmark::State& state, bool present, bool ui = true) {
    World& w = Shared();
    if (!w.ready) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to keep the null scene from being used.
        state.SkipWithError(w.error.c_str());
        return;
    }
    Renderer::SetHeadless(false);
    static bool warmed = false;
    if (!warmed) Warm(w);
    warmed = true;
    // Saved and put back after the loop: the builder is not installed again by later calls to
    // Shared, so a run without UI would otherwise strip it from the following ones.
    const UIDrawListBuilder builder = g_uiDrawListBuilder;
    if (!ui) g_uiDrawListBuilder = nullptr;
    for (auto _ : state) {
        Frame(*w.scene);
        // GL calls may return with work still queued. Waiting here charges that work to the
        // iteration that issued it.
        glFinish();
        if (present) Window::Present();
    }
    Report(state, w);
    g_uiDrawListBuilder = builder;
}

void BM_RenderFrame(benchmark::State& state) { RenderFrame(state, false); }
void BM_RenderFramePresent(benchmark::State& state) { RenderFrame(state, true); }
void BM_RenderFrameWithoutUI(benchmark::State& state) { RenderFrame(state, false, false); }

// Runs the same Frame with the renderer headless and without glFinish, so subtracting its time
// from BM_RenderFrame approximates the cost of drawing. Headless mode is switched off again
// afterwards, as it is global to the renderer.
void BM_HeadlessFrame(benchmark::State& state) {
    World& w = Shared();
    if (!w.ready) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    Renderer::SetHeadless(true);
    for (auto _ : state) Frame(*w.scene);
    Renderer::SetHeadless(false);
    state.counters["particles"] = LiveParticles(*w.scene);
}

// Wall time counts waits and work done on other threads, which the main thread's CPU time would
// miss. Of the five repetitions only the aggregates, such as mean and median, are printed.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFramePresent)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrameWithoutUI)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qf

// Written out in place of BENCHMARK_MAIN because the scene and window must be taken down before
// static destruction begins, where the order relative to other globals is hard to control.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qf::g_uiDrawListBuilder = nullptr;
    // Still null when no benchmark ran, for example when a filter matched nothing or the names
    // were only listed.
    if (qf::g_world) {
        qf::g_world->scene.reset();  // before the registries and the window go
        qf::g_world->window.Stop();
    }
    return 0;
}
