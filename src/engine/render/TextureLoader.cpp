/*
 * Decodes picture files into RGBA textures and registers that path as the resource loader for
 * textures. FromFile passes the SDL surface through a size check and then a conversion, and the
 * step that ends the surface's use frees it, on failure as well as success. Errors travel back as
 * text; the registered loader logs them and substitutes the placeholder.
 */
#include "engine/render/TextureLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace qf {
namespace {

constexpr int kMaxSide = 8192;

std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string& error) {
    if (!surface) {
        error = std::string("not a readable picture: ") + IMG_GetError();
        return nullptr;
    }
    // This function owns the surface by now, so the early exit has to free it; the other path
    // leaves that to FromDecodedSurface.
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxSide || surface->h > kMaxSide) {
        error = "picture of " + std::to_string(surface->w) + " x " + std::to_string(surface->h) +
                " pixels is empty or larger than " + std::to_string(kMaxSide) + " on a side";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return TextureLoader::FromDecodedSurface(surface, error);
}

}  // namespace

std::shared_ptr<Texture> TextureLoader::FromDecodedSurface(SDL_Surface* surface, std::string& error) {
    // RGBA32 means the bytes lie in R, G, B, A order on either endianness, which is the layout
    // Texture stores.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    auto t = std::make_shared<Texture>(rgba->w, rgba->h);
    std::vector<uint8_t>& px = t->mutablePixels();
    const size_t row = size_t(rgba->w) * 4;
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may include padding, while the
    // texture's rows are tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&px[size_t(y) * row], static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

std::shared_ptr<Texture> TextureLoader::FromFile(const std::string& file, std::string& error) {
    auto t = FromSurface(IMG_Load(file.c_str()), error);
    if (!t) error = file + ": " + error;
    return t;
}

std::shared_ptr<Texture> TextureLoader::Placeholder() {
    constexpr int n = 8;
    auto t = std::make_shared<Texture>(n, n);
    auto& px = t->mutablePixels();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[size_t(y * n + x) * 4];
            // Cells are 4 pixels wide: at (5, 2) the sum is 1 + 0, a dark pixel; at (5, 6) it is 1
            // + 1, a magenta one.
            const bool on = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = on ? 255 : 40;
            p[1] = 0;
            p[2] = on ? 255 : 40;
            p[3] = 255;
        }
    t->filterLinear = false;
    t->isPlaceholder = true;
    return t;
}

namespace {
// The constant exists for the side effect of its initialiser, which registers the loader.
const bool registered = [] {
    Resources::RegisterType<Texture>("sprites", {".png", ".jpg", ".jpeg"},
                                     [](const std::string& name, const std::string& file, std::string& error) {
                                         std::shared_ptr<Texture> texture = TextureLoader::FromFile(file, error);
                                         if (!texture) {
                                             Log::Error("texture '" + name + "': " + error + "; showing a placeholder");
                                             texture = TextureLoader::Placeholder();
                                         }
                                         return std::static_pointer_cast<Asset>(texture);
                                     });
    return true;
}();
}  // namespace

}  // namespace qf
