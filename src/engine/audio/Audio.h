#pragma once
// Audio: clips by name and sources that play them.
//
//     GameObject* go = scene.CreateGameObject("拉弓音效3", parent);
//     auto* source = go->AddComponent<AudioSource>();
//     source->SetClip(Resources::Load<AudioClip>("chixulagong"));   // nullptr: report it
//     source->SetLoop(true);
//     source->Play();
//     ...
//     source->SetVolume(0.0f);   // applies to the playing sound at once
//     source->Stop();            // or destroy the object
//
// Nothing opens a device by itself: without Audio::OpenDevice every sound plays on the silent
// back end, which keeps the same state (isPlaying, time, loops, channel limits), so headless runs
// and tests observe exactly what a player would hear. Sound time is real (unscaled) frame time;
// the AudioSystem frame step advances it once per frame after LateUpdate.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace qf {

class Audio {
public:
    // Opens the sound device (SDL2_mixer). Without one: a single warning line and the silent back
    // end; returns whether a device is open.
    static bool OpenDevice();
    // Back to the silent back end (headless runs, tests); closes the device if open.
    static void UseSilentBackend();
    static bool deviceOpen();
    // "sdl" or "null".
    static const char* backendName();

    // Channels sounding now (of AudioMixer::kChannels).
    static int playingCount();
    static void StopAll();
    // Advances every sound by `realSeconds`; the frame loop calls it through the AudioSystem step.
    static void Update(float realSeconds);
};

}  // namespace qf
