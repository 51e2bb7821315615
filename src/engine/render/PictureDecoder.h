#pragma once
// Pictures that come from outside the game (a player's photo, a file dropped on the window): PNG or
// JPEG, decoded by SDL2_image only after the file's size and the picture's size, read from its
// header, are within limits, so that a huge or hostile file costs nothing but an error text. The
// picture can be scaled down on the way in so that its larger side fits.
//
//   std::string error;
//   PictureLimits limits;
//   limits.fitSide = 256;
//   if (auto t = PictureDecoder::DecodeFile(path, limits, error)) Use(t); else Log::Error(error);
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Texture;

struct PictureLimits {
    size_t maxFileBytes = 16u * 1024 * 1024;
    int maxSide = 8192;              // pixels of either side
    int64_t maxPixels = 24'000'000;  // width x height
    int fitSide = 0;                 // when above 0, the larger side is scaled down to it (never up)
};

class PictureDecoder {
public:
    // nullptr and an error text (naming the file) when the file is missing, too large, not a PNG
    // or JPEG picture, beyond the limits, or broken.
    static std::shared_ptr<Texture> DecodeFile(const std::string& path, const PictureLimits& limits,
                                               std::string& error);
    static std::shared_ptr<Texture> DecodeBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits,
                                                std::string& error);

    enum class Format { None, Png, Jpeg };
    // The format and size a PNG or JPEG file states in its header; Format::None when the bytes
    // are neither or the header ends too early.
    static Format ProbeSize(const uint8_t* data, size_t size, int& width, int& height);

    // An RGBA picture scaled down by averaging so that its larger side is `side` (pixels, alpha
    // weighted); a copy when it is that small already.
    static std::shared_ptr<Texture> FitInside(const Texture& picture, int side);
};

}  // namespace qf
