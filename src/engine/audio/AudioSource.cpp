/*
 * Holds the settings of one sound and the voice it got from the mixer, and passes every action on
 * to that voice. The mixer ignores empty and stale voices, so most calls here need no check of
 * their own. A one-shot that ends leaves voice_ set but stale, which is why the playing state is
 * asked of the mixer and not stored.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace qf {

QF_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
    if (voice_) AudioMixer::Get().Stop(voice_);
}

void AudioSource::Reflect(FieldVisitor& v) {
    // Reading may replace clip_, so the old pointer is kept to tell afterwards whether the clip
    // changed.
    const std::shared_ptr<AudioClip> before = clip_;
    v.Field("clip", clip_);
    v.Field("loop", loop_);
    v.Field("volume", volume_);
    v.Field("playOnAwake", playOnAwake_);
    v.Method("Play", this, &AudioSource::Play);
    v.Method("Stop", this, &AudioSource::Stop);
    v.Method("Pause", this, &AudioSource::Pause);
    v.Method("UnPause", this, &AudioSource::UnPause);
    v.Method("isPlaying", this, &AudioSource::isPlaying);
    v.Method("time", this, &AudioSource::time);
    if (v.isReading()) {
        // Values set from a file or the driver reach a playing sound like the setters do.
        volume_ = std::clamp(volume_, 0.0f, 1.0f);
        AudioMixer& mixer = AudioMixer::Get();
        // Stop empties voice_, so after a clip change the two calls below do nothing; the new clip
        // waits for Play.
        if (clip_ != before) Stop();
        mixer.SetVolume(voice_, volume_);
        mixer.SetLoop(voice_, loop_);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its sound running.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    AudioMixer::Get().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer::Get().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::Get();
    // The old sound ends before the checks, so a Play that is refused still leaves the source
    // silent.
    mixer.Stop(voice_);
    voice_ = {};
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject()->name() + "' cannot play while it is disabled");
        return;
    }
    voice_ = mixer.Play(clip_, loop_, volume_);
}

void AudioSource::Stop() {
    AudioMixer::Get().Stop(voice_);
    voice_ = {};
}

void AudioSource::Pause() { AudioMixer::Get().Pause(voice_); }

void AudioSource::UnPause() { AudioMixer::Get().Resume(voice_); }

bool AudioSource::isPlaying() const {
    const AudioMixer& mixer = AudioMixer::Get();
    return mixer.IsAlive(voice_) && !mixer.IsPaused(voice_);
}

bool AudioSource::isPaused() const { return AudioMixer::Get().IsPaused(voice_); }

float AudioSource::time() const { return AudioMixer::Get().Time(voice_); }

// Runs on each enable, not just the first, and starts the clip from its beginning.
void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// The voice is given up, not paused, so the position in the clip is lost.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace qf
