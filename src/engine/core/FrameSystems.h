#pragma once
// Engine modules hook their per-frame work into fixed phases of the frame. The game loop runs one
// frame as:
//
//   Time::BeginFrame(dt)
//   EarlyUpdate      main-thread completions of background tasks
//   scene.RunStarts()
//   FixedUpdate      physics steps and collision reports
//   InputEvents      UI event routing (pointer down/up/click/enter/exit)
//   scene.RunUpdate()
//   AfterUpdate      tweens and timers
//   Animation        animators
//   scene.RunLateUpdate()
//   PostLateUpdate   audio, UI layout
//   Render           cameras, then canvases (window mode only)
//   scene.FlushDestroyed(dt)
//   EndOfFrame       screenshots, input edges cleared for the next frame
//
// Modules register from a static initialiser with QF_FRAME_SYSTEM.
#include <functional>

namespace qf {

class Scene;

enum class FramePhase { EarlyUpdate, FixedUpdate, InputEvents, AfterUpdate, Animation, PostLateUpdate, Render, EndOfFrame, Count };

class FrameSystems {
public:
    using Fn = void (*)(Scene& scene);
    // Lower `order` runs first within a phase.
    static void Add(FramePhase phase, int order, const char* name, Fn fn);
    static void Run(FramePhase phase, Scene& scene);
};

struct FrameSystemRegistrar {
    FrameSystemRegistrar(FramePhase phase, int order, const char* name, FrameSystems::Fn fn) {
        FrameSystems::Add(phase, order, name, fn);
    }
};

#define QF_FRAME_SYSTEM_CAT2(a, b) a##b
#define QF_FRAME_SYSTEM_CAT(a, b) QF_FRAME_SYSTEM_CAT2(a, b)
#define QF_FRAME_SYSTEM(phase, order, name, fn) \
    static const ::qf::FrameSystemRegistrar QF_FRAME_SYSTEM_CAT(qf_frame_system_, __LINE__){phase, order, name, fn}

}  // namespace qf
