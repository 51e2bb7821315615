#pragma once
// Plays one clip at a time on its object. Any number of sources may sound at once (up to
// AudioMixer::kChannels channels; past that the oldest one-shot gives way). Play restarts the clip
// from its beginning; a one-shot stops by itself at the clip's end, a loop goes on until Stop.
// Disabling the source or its object stops it; enabling it plays again when playOnAwake is set.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include <memory>

namespace qf {

class AudioSource : public Component {
    QF_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    void Reflect(FieldVisitor& v) override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the sound of the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);  // applies to the playing sound
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]; applies to the playing sound
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding now (a paused source is not playing).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (wrapped for loops); 0 when stopped.
    float time() const;
    // The mixer channel of the current sound (empty when stopped); for inspection and tools.
    AudioVoice voice() const { return voice_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = true;
    AudioVoice voice_;
};

}  // namespace qf
