// The per-frame animation step: after Update (and tweens), before LateUpdate, on game time.
#include "engine/animation/Animator.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"

namespace qf {
namespace {
void AdvanceAnimators(Scene& scene) { Animator::AdvanceAll(scene, Time::deltaTime()); }
}  // namespace

QF_FRAME_SYSTEM(FramePhase::Animation, 0, "animators", AdvanceAnimators);

}  // namespace qf
