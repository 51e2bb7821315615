/*
 * Builds clips of interleaved 16-bit samples, either decoded from a file or handed over by code,
 * and registers the loader that Resources runs for them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"

namespace qf {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string& error) {
    DecodedAudio decoded;
    if (!AudioDecoder::DecodeFile(file, decoded, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->frequency_ = decoded.frequency;
    clip->channels_ = decoded.channels;
    clip->samples_ = std::move(decoded.samples);
    return clip;
}

// Makes the layout usable instead of failing: a frequency of zero or less becomes 22050, and a
// channel count other than 2 becomes mono.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->frequency_ = frequency > 0 ? frequency : 22050;
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int frequency) {
    // Rounds to the nearest frame: 0.5 s at 22050 Hz gives 11025. Zero or negative seconds give an
    // empty clip.
    const size_t frames = seconds > 0 ? static_cast<size_t>(seconds * frequency + 0.5f) : 0;
    return FromSamples(std::move(name), frequency, 1, std::vector<int16_t>(frames, 0));
}

namespace {
// Clips are looked up by file name in assets/audio; OGG wins over WAV of the same name.
const bool registered = [] {
    Resources::RegisterType<AudioClip>(
        "audio", {".ogg", ".wav"},
        [](const std::string& name, const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
            auto clip = AudioClip::FromFile(file, error);
            if (!clip) {
                // The decoder's message names neither clip nor file, so both are put in front
                // before it is logged and handed back through `error`.
                error = "audio clip '" + name + "' (" + file + "): " + error;
                Log::Error(error);
            }
            return clip;
        });
    return true;
}();
}  // namespace

}  // namespace qf
