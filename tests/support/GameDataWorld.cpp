/*
 * Steps a scene holding the data layer by hand, over a frozen clock and captured services. The
 * constructor installs process-wide state, Launch opens the store and builds the scene, Frame
 * advances it, and the destructor undoes the globals. Since that state is shared by the whole
 * process, two worlds must not be alive at once, and Launch has to come before Frame or the
 * manager accessors.
 */
#include "engine/platform/GameLoop.h"
#include "support/GameDataWorld.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/runtime/ConfigureManager.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace qf {

std::string MakeTestDirectory(const std::string& name) {
    const char* root = std::getenv("QF_TEST_TMP");
    // An unset or empty QF_TEST_TMP falls back to /tmp/qf-test, so "Suite.Test" becomes
    // /tmp/qf-test/Suite.Test.
    std::filesystem::path dir = std::filesystem::path(root && *root ? root : "/tmp/qf-test") / name;
    // Files left by an earlier run are deleted, so two users of one name at the same time would
    // wipe each other's data.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string CurrentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
}

GameDataWorld::GameDataWorld(const std::string& name, DateTime now) : directory_(MakeTestDirectory(name)) {
    DataDirectory::Set(directory_);
    Clock::Set(now);
    Time::Reset();
    Input::Reset();
    auto analytics = std::make_unique<AnalyticsCapture>();
    // Taken before ownership moves away; the pointer is valid only until another capture is set.
    analytics_ = analytics.get();
    Analytics::SetCurrent(std::move(analytics));
    auto notifications = std::make_unique<NotificationsFake>();
    notifications_ = notifications.get();
    Notifications::SetCurrent(std::move(notifications));
}

GameDataWorld::~GameDataWorld() {
    // The scene goes first, while the store and services its components may use are still
    // installed.
    Quit();
    PreferenceStore::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    Notifications::SetCurrent(nullptr);
    Clock::Release();
    Input::Reset();
    DataDirectory::Reset();
}

void GameDataWorld::Launch() {
    PreferenceStore::SetCurrent(PreferenceStore::Open(prefsPath()));
    scene_ = std::make_unique<Scene>("GameScene");
    auto* config = scene_->CreateGameObject("ConfigureManager")->AddComponent<ConfigureManager>();
    auto* data = scene_->CreateGameObject("DataManager")->AddComponent<DataManager>();
    // The hooks run after AddComponent but before the first Frame, so what they set is in place
    // when RunStarts is called.
    if (configure) configure(*config);
    if (configureData) configureData(*data);
    if (populate) populate(*scene_);
    Frame();
}

void GameDataWorld::Quit() { scene_.reset(); }

void GameDataWorld::Frame(float seconds) {
    Time::BeginFrame(seconds);
    if (!runFrameSystems) {
        scene_->RunStarts();
        scene_->RunUpdate();
        scene_->RunLateUpdate();
        scene_->FlushDestroyed(Time::deltaTime());
        Input::BeginFrame();
        return;
    }
    GameLoop::RunPhases(*scene_, false);
    Input::BeginFrame();
}

// Three frames for each second, so Seconds(2) runs 6 frames.
void GameDataWorld::Seconds(int count) {
    // Frame time is capped at a third of a second.
    for (int i = 0; i < count * 3; ++i) Frame(1.0f / 3.0f);
}

SaveManager& GameDataWorld::save() {
    if (!SaveManager::_inst) ADD_FAILURE() << "no SaveManager: the data owner's first frame has not run";
    return *SaveManager::_inst;
}

DataManager& GameDataWorld::data() { return *DataManager::_inst; }
ConfigureManager& GameDataWorld::config() { return *ConfigureManager::_inst; }

}  // namespace qf
