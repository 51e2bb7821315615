#pragma once
// A sound loaded by name from assets/audio (".ogg" Vorbis or ".wav"), decoded once into 16-bit PCM.
// Its length is known without a sound device, so the silent back end keeps exact timing.
//
//     auto clip = Resources::Load<AudioClip>("shejian");   // nullptr when missing: report it
//
// A file that exists but cannot be decoded writes an error line and loads as nullptr.
#include "engine/core/Asset.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class AudioClip : public Asset {
public:
    // Decodes a file; nullptr and `error` when it is not a readable OGG Vorbis or WAV file.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string& error);
    // A clip made in code from interleaved 16-bit samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);
    // Silence of the given length (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int frequency = 22050);

    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / frequency_ : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int64_t frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<int16_t> samples_;
};

}  // namespace qf
