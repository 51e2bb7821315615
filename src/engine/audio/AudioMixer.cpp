/*
 * Runs a fixed set of channels whose state decides what sounds, while the output object only
 * follows it. Play fills a channel without starting it on the output; the next Update does that,
 * and until then the setters change the channel alone. Callers hold voices that Find checks on
 * each call, so a call on an ended sound does nothing. Time moves and one-shots end only through
 * Update.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>

namespace qf {

AudioMixer& AudioMixer::Get() {
    static AudioMixer mixer;
    return mixer;
}

// The silent output stands in until SetOutput is called, so output_ is never null and its users
// need no check.
AudioMixer::AudioMixer() : output_(std::make_unique<NullAudioOutput>()) {}

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
    // The old output has to fall silent before the next line destroys it.
    output_->StopAll();
    output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    for (Channel& c : channels_) c.sent = false;  // the new output picks them up in the next Update
}

// A voice for channel 3, generation 7 no longer matches once that channel is released or carries
// generation 9, so an old voice cannot stop or change a newer sound.
AudioMixer::Channel* AudioMixer::Find(AudioVoice v) {
    if (!v || v.channel >= kChannels) return nullptr;
    Channel& c = channels_[v.channel];
    return c.active && c.generation == v.generation ? &c : nullptr;
}

const AudioMixer::Channel* AudioMixer::Find(AudioVoice v) const {
    return const_cast<AudioMixer*>(this)->Find(v);
}

// Setting the generation to 0 makes every voice of this channel stale at once. The output is told
// only if it was given the sound.
void AudioMixer::Release(int index) {
    Channel& c = channels_[static_cast<size_t>(index)];
    if (c.sent) output_->Stop(index);
    c.clip.reset();
    c.active = false;
    c.sent = false;
    c.paused = false;
    c.generation = 0;
}

AudioVoice AudioMixer::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip) return {};
    int slot = -1;
    for (int i = 0; i < kChannels && slot < 0; ++i)
        if (!channels_[static_cast<size_t>(i)].active) slot = i;
    if (slot < 0) {
        // If one-shots with serials 12 and 5 and a loop with serial 2 compete, the channel of 5 is
        // taken. A paused one-shot can be taken as well.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kChannels; ++i) {
            const Channel& c = channels_[static_cast<size_t>(i)];
            if (!c.loop && c.startSerial < oldest) {
                oldest = c.startSerial;
                slot = i;
            }
        }
        if (slot < 0) {
            Log::Warning("audio: all " + std::to_string(kChannels) + " channels hold loops; '" + clip->name() +
                         "' is not played");
            return {};
        }
        Release(slot);
    }
    Channel& c = channels_[static_cast<size_t>(slot)];
    c.clip = clip;
    c.generation = nextGeneration_++;
    // Generation 0 means "no sound", so the counter skips it when it wraps around.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    c.startSerial = ++serial_;
    c.time = 0.0;
    c.length = clip->length();
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    c.active = true;
    c.loop = loop;
    c.paused = false;
    c.sent = false;
    return {static_cast<uint32_t>(slot), c.generation};
}

void AudioMixer::Stop(AudioVoice v) {
    if (Find(v)) Release(static_cast<int>(v.channel));
}

void AudioMixer::Pause(AudioVoice v) {
    Channel* c = Find(v);
    if (!c || c->paused) return;
    c->paused = true;
    // A sound that has not reached the output yet keeps only the flag; Update pauses it right
    // after Start.
    if (c->sent) output_->Pause(static_cast<int>(v.channel));
}

void AudioMixer::Resume(AudioVoice v) {
    Channel* c = Find(v);
    if (!c || !c->paused) return;
    c->paused = false;
    if (c->sent) output_->Resume(static_cast<int>(v.channel));
}

void AudioMixer::SetVolume(AudioVoice v, float volume) {
    Channel* c = Find(v);
    if (!c) return;
    c->volume = std::clamp(volume, 0.0f, 1.0f);
    if (c->sent) output_->SetVolume(static_cast<int>(v.channel), c->volume);
}

void AudioMixer::SetLoop(AudioVoice v, bool loop) {
    Channel* c = Find(v);
    if (!c || c->loop == loop) return;
    c->loop = loop;
    // At 1.5 seconds into a 4 second clip the output is told that 2.5 seconds remain.
    if (c->sent) output_->SetLoop(static_cast<int>(v.channel), loop, static_cast<float>(c->length - c->time));
}

bool AudioMixer::IsPaused(AudioVoice v) const {
    const Channel* c = Find(v);
    return c && c->paused;
}

float AudioMixer::Time(AudioVoice v) const {
    const Channel* c = Find(v);
    return c ? static_cast<float>(c->time) : 0.0f;
}

float AudioMixer::Volume(AudioVoice v) const {
    const Channel* c = Find(v);
    return c ? c->volume : 0.0f;
}

bool AudioMixer::IsLooping(AudioVoice v) const {
    const Channel* c = Find(v);
    return c && c->loop;
}

void AudioMixer::Update(float realSeconds) {
    const double dt = std::max(0.0f, realSeconds);
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<size_t>(i)];
        if (!c.active) continue;
        if (!c.sent) {
            // Started since the last update: sound from now on, time counts from the next frame.
            c.sent = true;
            output_->Start(i, c.clip, c.loop, c.volume);
            if (c.paused) output_->Pause(i);
            continue;
        }
        if (c.paused) continue;
        c.time += dt;
        if (c.time >= c.length) {
            if (!c.loop) {
                Release(i);
                continue;
            }
            // The overshoot is kept so that loops do not drift: a 2.0 second clip reaching 2.05
            // goes on at 0.05. A length of 0 is handled apart because fmod by zero gives NaN.
            c.time = c.length > 0 ? std::fmod(c.time, static_cast<double>(c.length)) : 0.0;
        }
        output_->Keep(i, c.loop);
    }
}

void AudioMixer::StopAll() {
    for (int i = 0; i < kChannels; ++i)
        if (channels_[static_cast<size_t>(i)].active) Release(i);
    output_->StopAll();
}

int AudioMixer::activeCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.active; }));
}

}  // namespace qf
