#pragma once
// Decodes OGG Vorbis and WAV files into interleaved 16-bit PCM, without a sound device.
#include <cstdint>
#include <string>
#include <vector>

namespace qf {

struct DecodedAudio {
    int frequency = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

class AudioDecoder {
public:
    // Refuses clips longer than this (a hostile or broken header must not eat the memory).
    static constexpr double kMaxSeconds = 600.0;

    // The format is chosen by the file's first bytes, not its extension.
    static bool DecodeFile(const std::string& file, DecodedAudio& out, std::string& error);

private:
    static bool DecodeOgg(const std::string& file, DecodedAudio& out, std::string& error);
    static bool DecodeWav(const std::string& file, DecodedAudio& out, std::string& error);
};

}  // namespace qf
