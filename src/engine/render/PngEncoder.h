#pragma once
// PNG files of RGBA pictures (stb_image_write): in memory or written to a file.
#include <cstdint>
#include <string>
#include <vector>

namespace qf {

class Texture;

class PngEncoder {
public:
    // `rgba` holds width x height pixels, top row first. Empty when the picture is empty.
    static std::vector<uint8_t> Encode(const uint8_t* rgba, int width, int height);
    static std::vector<uint8_t> Encode(const Texture& texture);
    // False when the file cannot be written.
    static bool WriteFile(const std::string& path, const uint8_t* rgba, int width, int height);
};

}  // namespace qf
