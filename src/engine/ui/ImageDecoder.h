#pragma once
// Turns picture files (PNG, JPEG, ...) into RGBA textures through SDL2_image. Works without a
// window. Untrusted files are fine: failures come back as nullptr with a reason.
#include <memory>
#include <string>

namespace qf {

class Texture;

class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;
    static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string& error);
    static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, std::string& error);
};

}  // namespace qf
