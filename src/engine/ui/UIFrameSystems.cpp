// Hooks the UI into the frame: pointer routing in the input phase, layout after the late updates.
#include "engine/core/FrameSystems.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILayout.h"

namespace qf {
namespace {
void RouteEvents(Scene& scene) { UIEvents::Process(scene); }
void RunLayout(Scene& scene) { UILayout::Rebuild(&scene); }
}  // namespace

QF_FRAME_SYSTEM(FramePhase::InputEvents, 0, "ui events", &RouteEvents);
QF_FRAME_SYSTEM(FramePhase::PostLateUpdate, 100, "ui layout", &RunLayout);

}  // namespace qf
