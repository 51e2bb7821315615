// The whole game played by its built-in player, and one rendered frame of the busiest stage.
//
//   AutoplayAllStages    `quiverfall --headless --autoplay --seed 7` over every authored stage at a
//                        fixed frame time of 1/60 s, as a child process: simulated frames per second
//                        of wall time (framesPerSecond), the frames played, stages won and the peak
//                        resident memory (peakMB). One iteration: it is a whole run.
//   RenderBusiestStage   one frame of the stage with the most meshes on its world map, at 1080 x 1920
//                        under Mesa's software renderer on a private Xvfb display: the world camera
//                        of the rig at the shooter's eye, the scenery with its sun and sky, the
//                        stage's targets placed from its stage file, after four seconds of frames
//                        (the snow has begun to fall). QF_BENCH_STAGE=n draws stage n instead;
//                        QF_BENCH_SCREENSHOT=file.png saves the frame.
#include "support/ScreenshotWindow.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/render/gl/GlApi.h"
#include "game/runtime/ConfigureManager.h"
#include "game/stage/StageLine.h"
#include "game/targets/TargetPlacement.h"
#include "game/world/WorldManager.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qf {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// ---- the autoplay run ----------------------------------------------------------------------------

struct Run {
    std::string output;
    int exitCode = -1;
    double seconds = 0;
    long peakKilobytes = 0;
};

Run PlayEverything() {
    Run run;
    const std::string data = (std::filesystem::temp_directory_path() / ("qf-bench-autoplay-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(data);
    int out[2];
    if (pipe(out) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* quiet = std::fopen("/dev/null", "w")) dup2(fileno(quiet), STDERR_FILENO);
        unsetenv("DISPLAY");
        execl(QF_GAME_BINARY, QF_GAME_BINARY, "--headless", "--autoplay", "--seed", "7", "--dt", "0.0166666667",
              "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    std::filesystem::remove_all(data);
    return run;
}

// The number after `key` in the run's summary line ("autoplay: 14 of 15 stages won in 61234 frames").
long After(const std::string& text, const std::string& key) {
    const size_t at = text.rfind(key);
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + key.size());
}

void BM_AutoplayAllStages(benchmark::State& state) {
    Run run;
    for (auto _ : state) run = PlayEverything();
    if (run.exitCode != 0) {
        state.SkipWithError(("the autoplay run failed with exit code " + std::to_string(run.exitCode)).c_str());
        return;
    }
    const long frames = After(run.output, " won in ");
    const size_t summary = run.output.rfind("autoplay: ");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["framesPerSecond"] = frames > 0 ? frames / run.seconds : 0.0;
    state.counters["stagesWon"] = static_cast<double>(After(run.output, "autoplay: "));
    state.counters["stagesPlayed"] = static_cast<double>(After(run.output, " of "));
    state.counters["peakMB"] = run.peakKilobytes / 1024.0;
    if (summary != std::string::npos) state.SetLabel(run.output.substr(summary, run.output.find('\n', summary) - summary));
}

// ---- one rendered frame of the busiest stage ------------------------------------------------------

struct Stage {
    StageData data;
    int meshes = 0;
};

std::vector<StageData> ReadStages() {
    std::vector<StageData> stages;
    const auto coins = ConfigureManager::DefaultStageCoins();
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_ASSETS_DIR) / "StageData")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error, warning;
        if (auto s = ParseStageLine(FirstLineOf(text.str()), coins, error, warning)) stages.push_back(*s);
    }
    return stages;
}

std::vector<Ref<GameObject>> Templates(const StageData& stage) {
    std::vector<Ref<GameObject>> list;
    std::stringstream records(stage.TargetContect);
    std::string record;
    while (std::getline(records, record, ',')) {
        const std::string name = record.substr(0, record.find('_', record.find('_') + 1));
        if (GameObject* t = Resources::LoadPrefab(name)) list.emplace_back(t);
    }
    return list;
}

int Meshes(GameObject* root) {
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren(renderers);
    return static_cast<int>(renderers.size());
}

struct BusiestStage {
    test::ScreenshotWindow window;
    std::unique_ptr<Scene> scene;
    std::string error;
    int stage = 0;
    int meshes = 0;
    bool ready = false;
};

BusiestStage* g_busiest = nullptr;

void Frame(Scene& s) {
    Time::BeginFrame(1.0f / 60.0f);
    s.RunStarts();
    s.RunUpdate();
    FrameSystems::Run(FramePhase::AfterUpdate, s);
    s.RunLateUpdate();
    FrameSystems::Run(FramePhase::Render, s);
    s.FlushDestroyed(Time::deltaTime());
}

BusiestStage& Busiest() {
    static BusiestStage p;
    if (g_busiest) return p;
    g_busiest = &p;
    Resources::SetRoot(QF_ASSETS_DIR);
    if (!p.window.Start(kWidth, kHeight, &p.error, kWidth, kHeight)) return p;
    Random::Seed(7);
    p.scene = std::make_unique<Scene>("bench");
    Scene& s = *p.scene;
    RenderSettings::Reset();
    RenderSettings::ambientLight = Color(0.45f, 0.45f, 0.5f, 1.0f);
    GameObject* eye = s.CreateGameObject("WorldCamera");
    eye->transform()->SetPosition({0, 6.8f, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->usePhysicalProperties = true;
    camera->focalLength = 40;
    camera->sensorSize = {36, 24};
    camera->farClipPlane = 3000;
    GameObject* scenery = Instantiate(Resources::LoadPrefab("World_Scenery"), s.CreateGameObject("World")->transform());
    GameObject* targets = s.CreateGameObject("TargetParent");
    if (!scenery) {
        p.error = "the scenery template does not load";
        return p;
    }
    auto* world = scenery->GetComponent<WorldManager>();

    // The busiest stage: the most meshes on screen, its map's and its targets'.
    Stage best;
    for (const StageData& stage : ReadStages()) {
        world->SetWorldMap(stage.StageMap);
        for (Transform* t : std::vector<Transform*>(targets->transform()->children())) DestroyImmediate(t->gameObject());
        TargetPlacement::DataToTargets(stage.TargetContect, targets->transform(), Templates(stage), nullptr);
        const int meshes = Meshes(world->NowWorldMap.get()) + Meshes(targets);
        const char* wanted = std::getenv("QF_BENCH_STAGE");
        if (wanted && *wanted ? stage.StageID == std::atoi(wanted) : meshes > best.meshes) best = {stage, meshes};
    }
    world->SetWorldMap(best.data.StageMap);
    for (Transform* t : std::vector<Transform*>(targets->transform()->children())) DestroyImmediate(t->gameObject());
    TargetPlacement::DataToTargets(best.data.TargetContect, targets->transform(), Templates(best.data), nullptr);
    world->SetSkyBox(best.data.StageType);
    p.stage = best.data.StageID;
    p.meshes = best.meshes;
    Time::Reset();
    Renderer::SetHeadless(true);  // four seconds of the scene's life, undrawn
    for (int i = 0; i < 240; ++i) Frame(s);
    Renderer::SetHeadless(false);
    for (int i = 0; i < 3; ++i) Frame(s);
    p.ready = true;
    return p;
}

void BM_RenderBusiestStage(benchmark::State& state) {
    BusiestStage& p = Busiest();
    if (!p.ready) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    for (auto _ : state) {
        Frame(*p.scene);
        glFinish();
    }
    if (const char* shot = std::getenv("QF_BENCH_SCREENSHOT"); shot && *shot) Renderer::Screenshot(shot);
    const Renderer::Stats st = Renderer::stats();
    state.counters["stage"] = p.stage;
    state.counters["meshes"] = p.meshes;
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
}

BENCHMARK(BM_AutoplayAllStages)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RenderBusiestStage)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qf

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qf::g_busiest) {
        qf::g_busiest->scene.reset();  // before the registries and the window go
        qf::g_busiest->window.Stop();
    }
    return 0;
}
