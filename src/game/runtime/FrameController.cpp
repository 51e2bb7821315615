/*
 * Sets the engine's target frame rate once, when the component wakes.
 */
#include "game/runtime/FrameController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace qf {

QF_REGISTER_COMPONENT(FrameController);

void FrameController::Awake() { Time::SetTargetFrameRate(kTargetFrameRate); }

}  // namespace qf
