#pragma once
// Where the mixer's channels are heard. The mixer keeps every channel's state itself (what plays,
// for how long, looping, paused, volume); an output only mirrors it, so the silent output and the
// sound device behave identically from the game's side.
#include <memory>
#include <string>

namespace qf {

class AudioClip;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual const char* name() const = 0;
    // `channel` is in [0, AudioMixer::kChannels).
    virtual void Start(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Looping switched while playing; `secondsLeft` is what remains of the current pass.
    virtual void SetLoop(int channel, bool loop, float secondsLeft) = 0;
    // Called once per frame for every channel that should be sounding.
    virtual void Keep(int channel, bool loop) = 0;
    virtual void StopAll() = 0;
};

// No device: nothing is heard, the mixer's state machine runs unchanged.
class NullAudioOutput final : public AudioOutput {
public:
    const char* name() const override { return "null"; }
    void Start(int, const std::shared_ptr<AudioClip>&, bool, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    void SetLoop(int, bool, float) override {}
    void Keep(int, bool) override {}
    void StopAll() override {}
};

}  // namespace qf
