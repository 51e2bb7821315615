/*
 * Puts the engine's process-wide state back to a known start, so that a fuzz input gives the same
 * result whatever ran before it. Init does the lasting setup once and has to come first, since the
 * scenes and services rely on it. Each input then takes its scene either from FreshScene, which
 * replaces the active scene, or from KeptScene, which empties and reuses one. Both go through
 * ResetInputState, and the target then steps the game loop with Frames and reports a broken rule
 * with Fail.
 */
#include "support/FuzzWorld.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsCapture.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Notifications.h"
#include "engine/services/NotificationsFake.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace qf::fuzz {

namespace {
std::filesystem::path& DataFolder() {
    static std::filesystem::path folder;
    return folder;
}
void RemoveDataFolder() {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, which matters in an exit
    // handler.
    std::filesystem::remove_all(DataFolder(), ec);
}
// What every input starts from: an empty log history, time and input at rest, the same random
// seed and clock, and empty preferences.
void ResetInputState() {
    Log::ClearHistory();
    Time::Reset();
    Input::Reset();
    Random::Seed(1);
    Clock::Set(DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    PreferenceStore::SetCurrent(PreferenceStore::InMemory());
}

}  // namespace

void Init() {
    // The initialiser of a function-local static runs once, so later calls cost next to nothing.
    static const bool ready = [] {
        Log::SetConsoleEnabled(std::getenv("QF_FUZZ_LOG") != nullptr);
        Resources::SetRoot(QF_ASSETS_DIR);
        // Nothing a target does may write into the player's data directory.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("quiverfall-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        DataFolder() = dir;
        // Registered after DataFolder has built its static path: exit work runs in reverse order,
        // so the handler still finds the path alive.
        std::atexit(&RemoveDataFolder);
        DataDirectory::Set(dir.string());
        Screen::SetSize(768, 1366);
        SceneManager::SetDeterministicLoading(true);
        PreferenceStore::SetCurrent(PreferenceStore::InMemory());
        Analytics::SetCurrent(std::make_unique<AnalyticsCapture>());
        Notifications::SetCurrent(std::make_unique<NotificationsFake>());
        return true;
    }();
    (void)ready;
}

Scene& FreshScene(const char* name) {
    // Tweens go first, while the objects they act on still exist.
    Tweens::KillAll();
    SceneManager::Reset();
    ResetInputState();
    Analytics::SetCurrent(std::make_unique<AnalyticsCapture>());
    Notifications::SetCurrent(std::make_unique<NotificationsFake>());
    return SceneManager::SetActiveScene(std::make_unique<Scene>(name));
}

Scene& KeptScene() {
    static Scene* kept = nullptr;
    static Ref<GameObject> anchor;
    // Builds anew on the first call, when another scene has become active (a call to FreshScene
    // does that), or when the anchor has been destroyed.
    if (!kept || &SceneManager::GetActiveScene() != kept || !anchor) {
        kept = &FreshScene("kept");
        GameObject* far = kept->CreateGameObject("PhysicsAnchor");
        far->transform()->SetPosition(Vector3(0, -1000, 0));
        far->AddComponent<BoxCollider>();
        anchor = Ref<GameObject>(far);
        return *kept;
    }
    Tweens::KillAll();
    // A copy, because destroying a root changes the scene's own list during the loop.
    const std::vector<Transform*> roots = kept->roots();
    for (Transform* root : roots)
        if (root->gameObject() != anchor.get()) DestroyImmediate(root->gameObject());
    // Unlike FreshScene, this path does not replace the analytics and notification fakes, so both
    // carry over from one input to the next.
    ResetInputState();
    return *kept;
}

void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) GameLoop::Frame(seconds);
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace qf::fuzz
