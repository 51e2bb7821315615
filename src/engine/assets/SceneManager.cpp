/*
 * Owns the active scene and at most one waiting request: a name to load at the end of the frame,
 * or an asynchronous load. A new scene is built completely in a Scene of its own, and the active
 * one is touched only after that has succeeded. StepLoads moves an asynchronous load from parsed
 * file to finished build, and EndOfFrame makes the switch. Both kinds of load go through SwitchTo,
 * which empties the old scene, installs the new one and then wakes it.
 */
#include "engine/assets/SceneManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskRunner.h"
#include <optional>

namespace qf {
namespace {

// Marks the scene folder in Resources' file index.
class SceneFile : public Asset {};
// Runs during static initialisation. The null loader is enough because scene files are only looked
// up through FindFile, then parsed by SceneSource and not cached as assets.
const bool g_registered = [] {
    Resources::RegisterType<SceneFile>("scenes", {".json"}, nullptr);
    return true;
}();

// The share of the progress bar that reading and parsing the file stands for.
constexpr float kParseShare = 0.1f;
// The share left for the switch itself, so progress reaches 1 only when the scene is active.
constexpr float kSwitchShare = 0.1f;

struct AsyncLoad {
    std::shared_ptr<SceneLoadOperation> op;
    // Filled on the main thread by the parse task's completion (which may outlive the load).
    std::shared_ptr<std::shared_ptr<SceneSource>> parsed = std::make_shared<std::shared_ptr<SceneSource>>();
    // Declared before the builder, so the builder (which rolls back into it) goes first.
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuilder> builder;
    // Set by StepLoads once every step has run without an error; from then on the load only waits
    // for EndOfFrame to switch.
    bool ready = false;
};

struct State {
    std::unique_ptr<Scene> active;
    std::optional<std::string> pending;
    std::unique_ptr<AsyncLoad> async;
    size_t stepsPerFrame = 64;
    bool deterministic = false;
};
// Never destroyed: the process tears scenes down through Reset, not during its exit.
State& S() {
    static State* s = new State();
    return *s;
}

// The list of roots is read afresh on each round, so objects that go or appear during a
// destruction do not upset the loop.
void ClearScene(Scene& scene) {
    while (!scene.roots().empty()) scene.DestroyImmediate(scene.roots().back()->gameObject());
}

// The old scene's objects go while it is still the active one; the new one is active before
// its first Awake.
void SwitchTo(std::unique_ptr<Scene> scene, SceneBuilder& builder) {
    if (S().active) ClearScene(*S().active);
    S().active = std::move(scene);
    builder.Finish();
}

}  // namespace

// The operation is marked failed first, so a caller still polling it sees an end and a reason.
// Dropping the load then rolls back a half-built scene; a parse still running keeps its own share
// of the result slot and writes there harmlessly.
void SceneManager::CancelAsync(const char* reason) {
    if (!S().async) return;
    S().async->op->Fail(reason);
    S().async.reset();
}

Scene& SceneManager::GetActiveScene() {
    if (!S().active) S().active = std::make_unique<Scene>("Untitled");
    return *S().active;
}

std::string SceneManager::ScenePath(const std::string& name) {
    return Resources::FindFile(std::type_index(typeid(SceneFile)), name);
}

bool SceneManager::isLoading() { return S().pending.has_value() || S().async != nullptr; }

// Zero is raised to 1, as a load given no steps per frame would never end.
void SceneManager::SetAsyncStepsPerFrame(size_t steps) { S().stepsPerFrame = steps == 0 ? 1 : steps; }

void SceneManager::SetDeterministicLoading(bool deterministic) { S().deterministic = deterministic; }

// Only the name is kept, so a second call in the same frame replaces the first, and a missing file
// shows up only at the end of the frame.
void SceneManager::LoadScene(const std::string& name) {
    CancelAsync("replaced by a later scene load");
    S().pending = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    const std::string path = ScenePath(name);
    if (path.empty()) {
        Log::Error("no scene named '" + name + "' in " + Resources::root() + "/scenes");
        return false;
    }
    auto scene = std::make_unique<Scene>(name);
    SceneBuilder builder(*scene, SceneSource::FromFile(path, SceneSource::Kind::Scene));
    // Step also returns true for a build that ended in errors, hence the separate check of
    // failed(). Finish then rolls back inside the new scene, and the active one has not been
    // touched.
    if (!builder.Step(static_cast<size_t>(-1)) || builder.failed()) {
        builder.Finish();
        builder.LogErrors();
        return false;
    }
    SwitchTo(std::move(scene), builder);
    return true;
}

// The returned operation is never null. For an unknown name it comes back already failed, and no
// load is started.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    CancelAsync("replaced by a later scene load");
    S().pending.reset();
    auto op = std::make_shared<SceneLoadOperation>(name);
    const std::string path = ScenePath(name);
    if (path.empty()) {
        const std::string error = "no scene named '" + name + "' in " + Resources::root() + "/scenes";
        Log::Error(error);
        op->Fail(error);
        return op;
    }
    auto load = std::make_unique<AsyncLoad>();
    load->op = op;
    // Deterministic loading fills the slot before this function returns, so the first StepLoads
    // afterwards can start building whatever the speed of the disk.
    if (S().deterministic) {
        *load->parsed = SceneSource::FromFile(path, SceneSource::Kind::Scene);
    } else {
        TaskRunner::Shared().Run([path] { return SceneSource::FromFile(path, SceneSource::Kind::Scene); },
                                 [slot = load->parsed](std::shared_ptr<SceneSource> source) { *slot = std::move(source); });
    }
    S().async = std::move(load);
    return op;
}

void SceneManager::StepLoads() {
    AsyncLoad* load = S().async.get();
    if (!load || load->ready) return;
    if (!load->builder) {
        // The background parse has not delivered yet; look again next frame. A file that failed to
        // parse still delivers a source, which carries the errors.
        if (!*load->parsed) return;
        std::shared_ptr<SceneSource> source = std::move(*load->parsed);
        load->scene = std::make_unique<Scene>(load->op->sceneName());
        load->builder = std::make_unique<SceneBuilder>(*load->scene, source);
        load->op->SetProgress(kParseShare);
    }
    SceneBuilder& builder = *load->builder;
    builder.Step(S().stepsPerFrame);
    // The build covers the range from 0.1 to 0.9: half of the steps done gives 0.1 + 0.8 * 0.5 =
    // 0.5.
    load->op->SetProgress(kParseShare + (1.0f - kParseShare - kSwitchShare) * builder.progress());
    if (!builder.done()) return;
    if (builder.failed()) {
        builder.Finish();
        builder.LogErrors();
        // Copied out before the reset below, which destroys the builder and its error list.
        std::string error = builder.errors().front();
        load->op->Fail(std::move(error));
        S().async.reset();
        return;
    }
    load->ready = true;
}

void SceneManager::EndOfFrame() {
    if (S().pending) {
        const std::string name = *S().pending;
        // Cleared before loading, so a LoadScene called from an Awake of the new scene leaves a
        // fresh request for the next end of frame.
        S().pending.reset();
        LoadSceneImmediate(name);
    }
    if (S().async && S().async->ready) {
        // Taken out of the shared state before the switch. An Awake that asks for another scene
        // then finds no load to cancel and cannot destroy the builder that is still waking
        // objects.
        std::unique_ptr<AsyncLoad> load = std::move(S().async);
        SwitchTo(std::move(load->scene), *load->builder);
        // Comes after the switch, so a caller that sees isDone also finds the new scene active.
        load->op->Complete();
    }
}

// Passing null leaves an empty scene active, because GetActiveScene creates one when there is
// none.
Scene& SceneManager::SetActiveScene(std::unique_ptr<Scene> scene) {
    if (S().active) ClearScene(*S().active);
    S().active = std::move(scene);
    return GetActiveScene();
}

// Loads are cancelled first, and the active scene's objects are destroyed while it is still the
// active one.
void SceneManager::Reset() {
    CancelAsync("the scene manager was reset");
    S().pending.reset();
    if (S().active) ClearScene(*S().active);
    S().active.reset();
}

}  // namespace qf
