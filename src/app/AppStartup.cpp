/*
 * Brings the engine up in the order its parts depend on each other and takes it down again. The
 * data directory is settled first because the log file is opened inside it, and the start scene is
 * loaded last, once the preference store and platform services are in place. StopEngine drops the
 * scene before those services go.
 */
#include "AppStartup.h"
#include "PlatformServices.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/TaskRunner.h"
#include "engine/core/Time.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PreferenceStore.h"
#include "game/GameVersion.h"

namespace qf {

bool StartEngine(const LaunchOptions& options) {
    if (!options.dataDir.empty()) DataDirectory::Set(options.dataDir);
    const std::string logFile = DataDirectory::File("quiverfall.log");
    // A log file that cannot be opened is reported, but the start goes on.
    if (!Log::OpenFile(logFile)) Log::Error("cannot open the log file " + logFile);
    Log::Info(std::string("quiverfall ") + kGameVersion + (options.headless ? " (headless)" : "") +
              ", data directory " + DataDirectory::Path());

    if (options.seed) Random::Seed(*options.seed);
    if (options.headless) {
        Screen::SetSize(options.width, options.height);
        SceneManager::SetDeterministicLoading(true);
    }
    PreferenceStore::SetCurrent(PreferenceStore::OpenDefault());
    InstallPlatformServices(options);
    Time::Reset();

    // On failure the log, store and services stay set up; StopEngine is what releases them.
    if (!SceneManager::LoadSceneImmediate(options.scene)) {
        Log::Error("the start scene '" + options.scene + "' could not be loaded");
        return false;
    }
    return true;
}

void StopEngine() {
    SceneManager::Reset();
    TaskRunner::ShutdownShared();
    RemovePlatformServices();
    PreferenceStore::SetCurrent(nullptr);
    Log::CloseFile();
}

}  // namespace qf
