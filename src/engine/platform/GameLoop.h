#pragma once
// One frame of the game, the same in a window, headless, under the driver and in tests:
//
//   Time::BeginFrame(realDt), then an asynchronous scene load advances
//   EarlyUpdate systems, scene.RunStarts(), FixedUpdate, InputEvents, scene.RunUpdate(),
//   AfterUpdate, Animation, scene.RunLateUpdate(), PostLateUpdate, Render,
//   scene.FlushDestroyed(deltaTime), EndOfFrame, then a pending scene switch, and
//   Input::BeginFrame() so that input fed before the next frame makes that frame's edges.
//
// The phases are those of FrameSystems; the scene is the active scene at the frame's start.
namespace qf {

class Scene;

class GameLoop {
public:
    static void Frame(float realDeltaTime);
    // The phases of one frame for a given scene, from EarlyUpdate to EndOfFrame (time and input
    // edges are the caller's). Test worlds that own their scene run their frames through this.
    static void RunPhases(Scene& scene, bool render = true);
};

}  // namespace qf
