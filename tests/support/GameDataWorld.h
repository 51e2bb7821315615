#pragma once
// A game scene holding the data layer (ConfigureManager, DataManager and, from its first frame,
// SaveManager) over a real preference store in a fresh temporary data directory. Launch, Quit and
// Restart model launches of the game: the scene is destroyed and made anew, the store reopened from
// its file. The wall clock is frozen (Clock::Set) and analytics and notifications are captured.
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/services/AnalyticsCapture.h"
#include "engine/services/NotificationsFake.h"
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace qf {

class ConfigureManager;
class DataManager;
class SaveManager;

// A fresh, empty directory under the test build's temporary folder.
std::string MakeTestDirectory(const std::string& name);
// "Suite.Test" of the running test, unique per test so parallel tests keep apart.
std::string CurrentTestName();

class GameDataWorld {
public:
    explicit GameDataWorld(const std::string& name, DateTime now = DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    ~GameDataWorld();

    // Set before Launch: applied to the new components before the data owner's first frame.
    std::function<void(ConfigureManager&)> configure;
    std::function<void(DataManager&)> configureData;
    // Set before Launch: adds the rest of a scene (managers, panels) after the data layer's objects,
    // before the first frame.
    std::function<void(Scene&)> populate;
    // Frames also run the engine's frame phases (tweens and timers, audio, ...), as the game loop does.
    bool runFrameSystems = false;

    // Creates the scene and runs its first frame (the profile is loaded afterwards).
    void Launch();
    void Quit();
    void Restart() {
        Quit();
        Launch();
    }
    // One frame of `seconds` of game time: starts, updates, late updates, end-of-frame destroys.
    void Frame(float seconds = 1.0f / 60.0f);
    // `count` seconds of game time, in frames of a third of a second.
    void Seconds(int count);

    Scene& scene() { return *scene_; }
    SaveManager& save();
    DataManager& data();
    ConfigureManager& config();
    const std::string& directory() const { return directory_; }
    std::string prefsPath() const { return directory_ + "/prefs.db"; }

    AnalyticsCapture& analytics() { return *analytics_; }
    NotificationsFake& notifications() { return *notifications_; }

private:
    std::string directory_;
    std::unique_ptr<Scene> scene_;
    AnalyticsCapture* analytics_ = nullptr;
    NotificationsFake* notifications_ = nullptr;
};

}  // namespace qf
