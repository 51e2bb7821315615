#pragma once
// The loading scene's one job: on its first frame it starts loading the scene "GameScene" in the
// background, and every frame it shows the progress in Tips as "Game Data Initialization  {0}%"
// ({0} the whole part of progress x 100). The engine switches to the game scene when it is loaded.
// A game scene (or a template in it) that fails to load shows the error screen instead: the
// reason, and where the log is; the run then ends as a failed one (Application::Fail).
#include "engine/assets/SceneLoadOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string>

namespace qf {

class GameObject;
class Text;

class LoadScenes : public Component {
    QF_COMPONENT(LoadScenes)
public:
    static constexpr const char* kGameScene = "GameScene";

    Ref<Text> Tips;                            // the progress line
    std::shared_ptr<SceneLoadOperation> async;  // the running scene load
    Ref<GameObject> ErrorPanel;                // the error screen, hidden while the load goes well
    Ref<Text> Txt_ErrorReason;
    Ref<Text> Txt_ErrorLog;

    // "Game Data Initialization  45%" for a progress of 0.457.
    static std::string TipsText(float progress);
    // Where the log is, for the error screen: "The log is in <file>" (or on the console).
    static std::string LogText(const std::string& logFile);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowProgress();
    void ShowError(const std::string& reason);

    bool failed_ = false;
};

}  // namespace qf
