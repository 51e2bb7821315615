/*
 * Turns PNG or JPEG bytes into a texture, checking sizes before any pixel is decoded. DecodeFile
 * checks the file and its length, reads it and passes the bytes to DecodeBytes, which gets the
 * dimensions from ProbeSize, compares them with the limits and only then calls SDL_image. The
 * decoded surface must match the probed size; it then becomes a texture and, when a fitting side
 * is set, is shrunk by FitInside.
 */
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoader.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qf {
namespace {

// Both formats store their numbers with the highest byte first, so they are assembled by hand
// whatever the machine's byte order.
uint32_t Big32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t Big16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

bool IsStartOfFrame(uint8_t marker) {
    // SOF0-SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::string Size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

PictureDecoder::Format PictureDecoder::ProbeSize(const uint8_t* data, size_t size, int& width, int& height) {
    width = height = 0;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG has 8 signature bytes, then the first chunk's length and its name at offset 12, then
    // width at 16 and height at 20; hence the 24 bytes needed.
    if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        const uint32_t w = Big32(data + 16), h = Big32(data + 20);
        // Larger values would not fit the int results.
        if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return Format::None;
        width = int(w);
        height = int(h);
        return Format::Png;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return Format::None;
    size_t at = 2;
    // Walks the JPEG segments up to the frame header. A segment's length counts its own two bytes
    // but not the two of the marker: one at offset 2 with length 16 puts the next at 20.
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return Format::None;
        uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return Format::None;  // image data before any frame header
        const uint16_t length = Big16(data + at + 2);
        if (length < 2) return Format::None;
        if (IsStartOfFrame(marker)) {
            // After marker and length come one byte of sample precision, then height before width,
            // ending at offset 9.
            if (at + 9 > size || length < 7) return Format::None;
            height = Big16(data + at + 5);
            width = Big16(data + at + 7);
            if (width == 0 || height == 0) return Format::None;
            return Format::Jpeg;
        }
        at += 2 + size_t(length);
    }
    return Format::None;
}

std::shared_ptr<Texture> PictureDecoder::DecodeFile(const std::string& path, const PictureLimits& limits,
                                                    std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        error = path + ": no such picture file";
        return nullptr;
    }
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path + ": cannot be read";
        return nullptr;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (bytes > limits.maxFileBytes) {
        error = path + ": " + std::to_string(bytes) + " bytes is larger than the " +
                std::to_string(limits.maxFileBytes) + " a picture may have";
        return nullptr;
    }
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    std::ifstream in(path, std::ios::binary);
    // An empty file skips the read and is turned down by DecodeBytes as not being a picture.
    if (!in || (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size())))) {
        error = path + ": cannot be read";
        return nullptr;
    }
    auto picture = DecodeBytes(data, limits, error);
    if (!picture) error = path + ": " + error;
    return picture;
}

std::shared_ptr<Texture> PictureDecoder::DecodeBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits,
                                                     std::string& error) {
    if (bytes.size() > limits.maxFileBytes) {
        error = std::to_string(bytes.size()) + " bytes is larger than a picture may be";
        return nullptr;
    }
    int w = 0, h = 0;
    const Format format = ProbeSize(bytes.data(), bytes.size(), w, h);
    if (format == Format::None) {
        error = "not a PNG or JPEG picture";
        return nullptr;
    }
    // Both limits matter: 8192 x 8192 passes the default side limit but has over 67 million
    // pixels. The product is taken in 64 bits so it cannot overflow.
    if (w > limits.maxSide || h > limits.maxSide || int64_t(w) * h > limits.maxPixels) {
        error = "a picture of " + Size(w, h) + " pixels is larger than the " + std::to_string(limits.maxSide) +
                " on a side and " + std::to_string(limits.maxPixels) + " pixels a picture may have";
        return nullptr;
    }
    // SDL reads straight from the vector, which must outlive the decoding. The 1 passed to
    // IMG_LoadTyped_RW makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, format == Format::Png ? "PNG" : "JPG") : nullptr;
    if (!surface) {
        error = std::string("a broken picture: ") + IMG_GetError();
        return nullptr;
    }
    if (surface->w != w || surface->h != h) {
        error = "the picture holds " + Size(surface->w, surface->h) + " pixels, its header says " + Size(w, h);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::shared_ptr<Texture> picture = TextureLoader::FromDecodedSurface(surface, error);
    if (!picture) return nullptr;
    if (limits.fitSide > 0 && std::max(w, h) > limits.fitSide) return FitInside(*picture, limits.fitSide);
    return picture;
}

std::shared_ptr<Texture> PictureDecoder::FitInside(const Texture& picture, int side) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0 || side <= 0 || std::max(w, h) <= side) return std::make_shared<Texture>(picture);
    const double scale = double(side) / std::max(w, h);
    // 1000 x 500 fitted to 256 becomes 256 x 128. The minimum of 1 keeps very thin pictures from
    // losing a side: 1000 x 1 would round to height 0.
    const int nw = std::max(1, int(std::lround(w * scale))), nh = std::max(1, int(std::lround(h * scale)));
    auto out = std::make_shared<Texture>(nw, nh);
    std::vector<uint8_t>& dst = out->mutablePixels();
    const std::vector<uint8_t>& src = picture.pixels();
    for (int y = 0; y < nh; ++y) {
        const int y0 = int(int64_t(y) * h / nh), y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / nh));
        for (int x = 0; x < nw; ++x) {
            // Neighbouring blocks share their borders, so no source pixel is skipped or counted
            // twice: 10 columns shrunk to 4 split into 0-2, 2-5, 5-7 and 7-10, ends excluded.
            const int x0 = int(int64_t(x) * w / nw), x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / nw));
            double r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* c = &src[(size_t(sy) * w + sx) * 4];
                    // Weighting by alpha keeps the hidden colour of transparent pixels out of the
                    // result: opaque red averaged with transparent black stays full red at alpha
                    // 128.
                    const double alpha = c[3];
                    r += c[0] * alpha;
                    g += c[1] * alpha;
                    b += c[2] * alpha;
                    a += alpha;
                    ++count;
                }
            uint8_t* d = &dst[(size_t(y) * nw + x) * 4];
            // A fully transparent block has no weight to divide by, so its colour bytes are left
            // as they were.
            if (a > 0) {
                d[0] = uint8_t(std::lround(r / a));
                d[1] = uint8_t(std::lround(g / a));
                d[2] = uint8_t(std::lround(b / a));
            }
            d[3] = uint8_t(std::lround(a / count));
        }
    }
    return out;
}

}  // namespace qf
