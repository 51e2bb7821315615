// The per-frame audio step: after LateUpdate, so sounds started anywhere in the frame begin with
// the loop flag and volume their caller gave them.
#include "engine/audio/Audio.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"

namespace qf {
namespace {
// Sounds are global: when several scenes run in one frame they advance once.
bool g_advanced = false;
uint64_t g_frame = 0;

void AdvanceAudio(Scene&) {
    if (g_advanced && g_frame == Time::frameCount()) return;
    g_advanced = true;
    g_frame = Time::frameCount();
    Audio::Update(Time::unscaledDeltaTime());
}

void EndAudioFrame(Scene&) { g_advanced = false; }
}  // namespace

QF_FRAME_SYSTEM(FramePhase::PostLateUpdate, 0, "audio", AdvanceAudio);
QF_FRAME_SYSTEM(FramePhase::EndOfFrame, 1000, "audio frame end", EndAudioFrame);

}  // namespace qf
