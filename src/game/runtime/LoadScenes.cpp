/*
 * Starts one background scene load and turns its state into what the player sees. Start and every
 * Update go through ShowProgress, which either rewrites the progress line or, once the operation
 * is done without success, hands over to ShowError. From then on the progress line is no longer
 * written.
 */
#include "game/runtime/LoadScenes.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(LoadScenes);

namespace {
// The running load as the driver reads it.
struct LoadProgress {
    float progress = 0;
    bool isDone = false;
    std::string error;
    void Reflect(FieldVisitor& v) {
        v.Field("progress", progress);
        v.Field("isDone", isDone);
        v.Field("error", error);
    }
};
}  // namespace

std::string LoadScenes::TipsText(float progress) {
    // NaN and infinite values count as 0, and a negative progress is raised to 0. Flooring means
    // 0.999 still shows 99%.
    const float percent = std::isfinite(progress) ? std::floor(std::fmax(progress, 0.0f) * 100.0f) : 0.0f;
    return "Game Data Initialization  " + std::to_string(static_cast<int>(percent)) + "%";
}

std::string LoadScenes::LogText(const std::string& logFile) {
    return logFile.empty() ? "The log is on the console (standard error)." : "The log is in " + logFile;
}

void LoadScenes::Start() {
    if (ErrorPanel) ErrorPanel->SetActive(false);
    async = SceneManager::LoadSceneAsync(kGameScene);
    ShowProgress();
}

void LoadScenes::Update() { ShowProgress(); }

void LoadScenes::ShowProgress() {
    if (async && async->isDone() && !async->succeeded()) {
        // A failed operation stays failed on every later frame, so failed_ keeps ShowError and its
        // Application::Fail from running again.
        if (!failed_) ShowError(async->error());
        return;
    }
    if (Tips) Tips->text = TipsText(async ? async->progress() : 0.0f);
}

void LoadScenes::ShowError(const std::string& reason) {
    failed_ = true;
    if (Tips) Tips->gameObject()->SetActive(false);
    if (Txt_ErrorReason) Txt_ErrorReason->text = reason;
    if (Txt_ErrorLog) Txt_ErrorLog->text = LogText(Log::FilePath());
    if (ErrorPanel) ErrorPanel->SetActive(true);
    Application::Fail("the scene " + std::string(kGameScene) + " could not be loaded: " + reason);
}

void LoadScenes::Reflect(FieldVisitor& v) {
    v.Field("Tips", Tips);
    v.Field("ErrorPanel", ErrorPanel);
    v.Field("Txt_ErrorReason", Txt_ErrorReason);
    v.Field("Txt_ErrorLog", Txt_ErrorLog);
    if (!v.isReading()) {
        // The visitor gets a temporary snapshot, which is why this is skipped when reading.
        // Without an operation it holds 0, false and an empty error.
        LoadProgress shown{async ? async->progress() : 0.0f, async && async->isDone(), async ? async->error() : ""};
        v.Field("async", shown);
    }
}

}  // namespace qf
