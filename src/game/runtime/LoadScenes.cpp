#include "game/runtime/LoadScenes.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(LoadScenes);

namespace {
// The running load as the driver reads it.
struct LoadProgress {
    float progress = 0;
    bool isDone = false;
    void Reflect(FieldVisitor& v) {
        v.Field("progress", progress);
        v.Field("isDone", isDone);
    }
};
}  // namespace

std::string LoadScenes::TipsText(float progress) {
    const float percent = std::isfinite(progress) ? std::floor(std::fmax(progress, 0.0f) * 100.0f) : 0.0f;
    return "Game Data Initialization  " + std::to_string(static_cast<int>(percent)) + "%";
}

void LoadScenes::Start() {
    async = SceneManager::LoadSceneAsync(kGameScene);
    ShowProgress();
}

void LoadScenes::Update() { ShowProgress(); }

void LoadScenes::ShowProgress() {
    if (Tips) Tips->text = TipsText(async ? async->progress() : 0.0f);
}

void LoadScenes::Reflect(FieldVisitor& v) {
    v.Field("Tips", Tips);
    if (!v.isReading()) {
        LoadProgress shown{async ? async->progress() : 0.0f, async && async->isDone()};
        v.Field("async", shown);
    }
}

}  // namespace qf
