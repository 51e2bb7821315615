/*
 * Decodes pictures with SDL_image and copies them into RGBA textures. Both loaders pass their
 * surface, null included, to FromSurface, which takes ownership of it and frees it on success and
 * failure alike. The reason in error is written only on failure.
 */
#include "engine/ui/ImageDecoder.h"
#include "engine/render/Texture.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace qf {
namespace {
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, std::string& error) {
    if (!loaded) {
        error = IMG_GetError();
        if (error.empty()) error = "not a picture";
        return nullptr;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any platform, so rows can be copied
    // unchanged.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > ImageDecoder::kMaxSide || rgba->h > ImageDecoder::kMaxSide) {
        error = "picture size " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + " is out of range";
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    auto& pixels = texture->mutablePixels();
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Row by row, because the surface's pitch may be larger than width * 4 while the texture's
    // rows are tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[size_t(y) * rgba->w * 4], src + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}
}  // namespace

std::shared_ptr<Texture> ImageDecoder::LoadFile(const std::string& path, std::string& error) {
    return FromSurface(IMG_Load(path.c_str()), error);
}

std::shared_ptr<Texture> ImageDecoder::LoadMemory(const void* data, size_t size, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The 1 makes SDL_image close rw, also when decoding fails.
    return FromSurface(IMG_Load_RW(rw, 1), error);
}

}  // namespace qf
