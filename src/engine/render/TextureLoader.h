#pragma once
// Pictures as textures, from assets/sprites/<name>.png (or .jpg), decoded by SDL2_image.
#include "engine/render/Texture.h"
#include <memory>
#include <string>

namespace qf {

class TextureLoader {
public:
    // nullptr and an error text when the file is missing or not a picture.
    static std::shared_ptr<Texture> FromFile(const std::string& file, std::string& error);
};

}  // namespace qf
