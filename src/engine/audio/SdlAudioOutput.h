#pragma once
// The sound device through SDL2_mixer: one mixer channel per AudioMixer channel. Clips are
// converted to the device format on first play and kept until the device closes.
#include "engine/audio/AudioOutput.h"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace qf {

class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override;
    // Opens the default device; false and `error` when there is none.
    bool Open(int channels, std::string& error);
    void Close();

    const char* name() const override { return "sdl"; }
    void Start(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetLoop(int channel, bool loop, float secondsLeft) override;
    void Keep(int channel, bool loop) override;
    void StopAll() override;

private:
    struct Converted {
        std::shared_ptr<AudioClip> clip;  // keeps the key alive
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);

    bool open_ = false;
    bool initedSubsystem_ = false;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<Mix_Chunk*> playing_;  // per channel: the chunk started there (for loop restarts)
};

}  // namespace qf
