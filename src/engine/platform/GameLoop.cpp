/*
 * Runs one frame as a fixed sequence of system phases and scene callbacks. Frame adds time, scene
 * loading and input edges around RunPhases, which can also be run alone on a given scene.
 */
#include "engine/platform/GameLoop.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace qf {

void GameLoop::Frame(float realDeltaTime) {
    Time::BeginFrame(realDeltaTime);
    SceneManager::StepLoads();
    RunPhases(SceneManager::GetActiveScene());
    // Comes after RunPhases because the phases hold a reference to the active scene throughout.
    SceneManager::EndOfFrame();
    Input::BeginFrame();
}

void GameLoop::RunPhases(Scene& scene, bool render) {
    FrameSystems::Run(FramePhase::EarlyUpdate, scene);
    scene.RunStarts();
    FrameSystems::Run(FramePhase::FixedUpdate, scene);
    FrameSystems::Run(FramePhase::InputEvents, scene);
    scene.RunUpdate();
    FrameSystems::Run(FramePhase::AfterUpdate, scene);
    FrameSystems::Run(FramePhase::Animation, scene);
    scene.RunLateUpdate();
    FrameSystems::Run(FramePhase::PostLateUpdate, scene);
    // Without rendering, destruction and the end-of-frame systems below still run.
    if (render) FrameSystems::Run(FramePhase::Render, scene);
    scene.FlushDestroyed(Time::deltaTime());
    FrameSystems::Run(FramePhase::EndOfFrame, scene);
}

}  // namespace qf
