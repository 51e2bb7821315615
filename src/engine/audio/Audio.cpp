/*
 * Static front for the shared AudioMixer: calls pass straight through to it, while OpenDevice and
 * UseSilentBackend swap the output the mixer owns and keep g_deviceOpen in step.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"

namespace qf {
namespace {
bool g_deviceOpen = false;
}

bool Audio::OpenDevice() {
    if (g_deviceOpen) return true;
    auto device = std::make_unique<SdlAudioOutput>();
    std::string error;
    // Open runs before the mixer is touched, so a failure leaves the current output in place, and
    // a later call tries again.
    if (!device->Open(AudioMixer::kChannels, error)) {
        Log::Warning("audio: no sound device (" + error + "); sounds play silently");
        return false;
    }
    AudioMixer::Get().SetOutput(std::move(device));
    g_deviceOpen = true;
    return true;
}

void Audio::UseSilentBackend() {
    AudioMixer::Get().SetOutput(std::make_unique<NullAudioOutput>());
    g_deviceOpen = false;
}

bool Audio::deviceOpen() { return g_deviceOpen; }

const char* Audio::backendName() { return AudioMixer::Get().output().name(); }

int Audio::playingCount() { return AudioMixer::Get().activeCount(); }

void Audio::StopAll() { AudioMixer::Get().StopAll(); }

void Audio::Update(float realSeconds) { AudioMixer::Get().Update(realSeconds); }

}  // namespace qf
