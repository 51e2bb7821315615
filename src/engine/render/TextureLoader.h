#pragma once
// Pictures as textures, from assets/sprites/<name>.png (or .jpg), decoded by SDL2_image. A named
// texture whose file cannot be read loads as a placeholder (a magenta checkerboard) with an error
// line, so that one bad picture does not keep a scene or template from loading.
#include "engine/render/Texture.h"
#include <memory>
#include <string>

struct SDL_Surface;

namespace qf {

class TextureLoader {
public:
    // nullptr and an error text when the file is missing or not a picture.
    static std::shared_ptr<Texture> FromFile(const std::string& file, std::string& error);
    // The decoded picture as an RGBA texture; frees the surface. nullptr and an error text when it
    // cannot be converted.
    static std::shared_ptr<Texture> FromDecodedSurface(SDL_Surface* surface, std::string& error);
    // A new 8 x 8 magenta checkerboard, marked isPlaceholder.
    static std::shared_ptr<Texture> Placeholder();
};

}  // namespace qf
