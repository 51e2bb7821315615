#pragma once
// The channels every AudioSource plays on, and their state machine. A fixed number of channels;
// when all are busy a new sound takes the channel of the oldest one-shot (loops and music are never
// cut for a one-shot). Time runs on real (unscaled) frame time like sound from a device: one-shots
// end after their clip's length, loops wrap and go on, paused channels wait. The output (sound
// device or none) mirrors the state; callers never see the difference.
#include "engine/audio/AudioOutput.h"
#include <array>
#include <cstdint>
#include <memory>

namespace qf {

class AudioClip;

// A channel and the generation of the sound on it; stale once that sound ended.
struct AudioVoice {
    uint32_t channel = 0;
    uint32_t generation = 0;  // 0: no sound
    explicit operator bool() const { return generation != 0; }
};

class AudioMixer {
public:
    static constexpr int kChannels = 32;

    static AudioMixer& Get();

    // Switches the output; playing sounds are kept and move to the new output.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }

    // An empty voice when there is no clip or every channel holds a loop.
    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void Stop(AudioVoice v);
    void Pause(AudioVoice v);
    void Resume(AudioVoice v);
    void SetVolume(AudioVoice v, float volume);
    void SetLoop(AudioVoice v, bool loop);

    // Still on its channel (playing or paused).
    bool IsAlive(AudioVoice v) const { return Find(v) != nullptr; }
    bool IsPaused(AudioVoice v) const;
    // Seconds into the clip (wrapped for loops); 0 for a dead voice.
    float Time(AudioVoice v) const;
    float Volume(AudioVoice v) const;
    bool IsLooping(AudioVoice v) const;

    // Advances every channel by `realSeconds`, ends finished one-shots. Once per frame.
    void Update(float realSeconds);
    void StopAll();
    int activeCount() const;

private:
    struct Channel {
        std::shared_ptr<AudioClip> clip;
        uint32_t generation = 0;
        uint64_t startSerial = 0;
        double time = 0.0;
        float length = 0.0f;
        float volume = 1.0f;
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool sent = false;  // handed to the output (done in Update, once the caller set loop and volume)
    };
    AudioMixer();
    Channel* Find(AudioVoice v);
    const Channel* Find(AudioVoice v) const;
    void Release(int index);

    std::array<Channel, kChannels> channels_{};
    std::unique_ptr<AudioOutput> output_;
    uint64_t serial_ = 0;
    uint32_t nextGeneration_ = 1;
};

}  // namespace qf
