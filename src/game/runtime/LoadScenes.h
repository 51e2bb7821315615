#pragma once
// The loading scene's one job: on its first frame it starts loading the scene "GameScene" in the
// background, and every frame it shows the progress in Tips as "Game Data Initialization  {0}%"
// ({0} the whole part of progress x 100). The engine switches to the game scene when it is loaded.
#include "engine/assets/SceneLoadOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string>

namespace qf {

class Text;

class LoadScenes : public Component {
    QF_COMPONENT(LoadScenes)
public:
    static constexpr const char* kGameScene = "GameScene";

    Ref<Text> Tips;                            // the progress line
    std::shared_ptr<SceneLoadOperation> async;  // the running scene load

    // "Game Data Initialization  45%" for a progress of 0.457.
    static std::string TipsText(float progress);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowProgress();
};

}  // namespace qf
