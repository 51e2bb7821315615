/*
 * Turns RGBA pixels, four bytes each, into PNG data with stb_image_write, either as bytes in
 * memory or as a file. The in-memory path hands the library a callback that appends its output to
 * a vector, and the texture overload checks its pixels, then uses the same path. Failure shows as
 * an empty vector or false; nothing is logged here.
 */
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qf {
namespace {
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Adds at the end, so the bytes stay in order however many pieces the library delivers.
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> out;
    if (!rgba || width <= 0 || height <= 0) return out;
    // The stride of width * 4 means rows without padding. Output gathered before a failure is
    // dropped, so callers never get half a PNG.
    if (!stbi_write_png_to_func(&Append, &out, width, height, 4, rgba, width * 4)) out.clear();
    return out;
}

std::vector<uint8_t> PngEncoder::Encode(const Texture& texture) {
    // The byte count must match the size, or the encoder would read past the pixels. The size_t
    // cast comes first so that the product is not computed in int.
    if (texture.pixels().size() != size_t(texture.width()) * texture.height() * 4) return {};
    return Encode(texture.pixels().data(), texture.width(), texture.height());
}

bool PngEncoder::WriteFile(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace qf
