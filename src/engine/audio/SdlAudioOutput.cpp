/*
 * Mirrors the mixer's channels onto SDL_mixer channels of the same number. Open must succeed
 * first; until then, and after Close, the channel calls return without effect. Start gets a clip's
 * chunk in the device format from ChunkFor and notes it in playing_, from which Keep can start a
 * loop again. Stop and StopAll clear that note.
 */
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstring>

namespace qf {
namespace {
// Adding 0.5 before the cast rounds to the nearest step: with a maximum of 128, 0.7 gives 90.1 and
// so 90.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(int channels, std::string& error) {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        initedSubsystem_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Only a subsystem started here is shut down again; one that was already running belongs
        // to someone else.
        if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
        return false;
    }
    int deviceChannels = 0;
    // The device may have settled on another format than the one requested, so conversion goes by
    // what it reports.
    Mix_QuerySpec(&frequency_, &format_, &deviceChannels);
    channels_ = deviceChannels;
    Mix_AllocateChannels(channels);
    playing_.assign(static_cast<size_t>(channels), nullptr);
    open_ = true;
    return true;
}

void SdlAudioOutput::Close() {
    if (!open_) return;
    // Playback has to halt before the chunks are freed, and the chunks go before the byte buffers
    // they point into.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    playing_.clear();
    Mix_CloseAudio();
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    open_ = false;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Converted c;
    c.clip = clip;
    const size_t inBytes = clip->samples().size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    const int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                                       format_, static_cast<Uint8>(channels_), frequency_);
    if (need < 0) {
        Log::Error("audio clip '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, which is
    // the input size times len_mult.
    c.bytes.resize(inBytes * (need ? static_cast<size_t>(cvt.len_mult) : 1));
    if (inBytes) std::memcpy(c.bytes.data(), clip->samples().data(), inBytes);
    size_t outBytes = inBytes;
    if (need) {
        cvt.buf = c.bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("audio clip '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
            return nullptr;
        }
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    if (outBytes == 0) return nullptr;
    // The chunk points into c.bytes without copying it. Moving the vector into the map below keeps
    // its heap buffer, so the pointer stays valid; resizing bytes later would break it.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(outBytes));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

void SdlAudioOutput::Start(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!open_ || !clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    // A failed conversion stores null here, so Keep cannot restart the chunk of an earlier sound.
    playing_[static_cast<size_t>(channel)] = chunk;
    if (!chunk) return;
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioOutput::Stop(int channel) {
    if (!open_) return;
    playing_[static_cast<size_t>(channel)] = nullptr;
    Mix_HaltChannel(channel);
}

void SdlAudioOutput::Pause(int channel) {
    if (open_) Mix_Pause(channel);
}

void SdlAudioOutput::Resume(int channel) {
    if (open_) Mix_Resume(channel);
}

void SdlAudioOutput::SetVolume(int channel, float volume) {
    if (open_) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioOutput::SetLoop(int channel, bool loop, float secondsLeft) {
    // SDL_mixer fixes the loop count at start: a loop that is switched off ends after the current
    // pass; a one-shot switched to looping is restarted by Keep when its pass ends.
    if (!open_) return;
    // Looping again lifts an expiry set earlier. Otherwise the time is in milliseconds, 1.25
    // seconds giving 1250, and at least 1 because 0 would set no limit.
    if (loop) Mix_ExpireChannel(channel, -1);
    else Mix_ExpireChannel(channel, std::max(1, static_cast<int>(secondsLeft * 1000.0f)));
}

void SdlAudioOutput::Keep(int channel, bool loop) {
    if (!open_ || !loop) return;
    Mix_Chunk* chunk = playing_[static_cast<size_t>(channel)];
    // A channel that is still playing is left alone; restarting it each frame would repeat the
    // clip's first moments.
    if (chunk && !Mix_Playing(channel)) Mix_PlayChannel(channel, chunk, -1);
}

void SdlAudioOutput::StopAll() {
    if (!open_) return;
    std::fill(playing_.begin(), playing_.end(), nullptr);
    Mix_HaltChannel(-1);
}

}  // namespace qf
