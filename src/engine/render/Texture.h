#pragma once
// An RGBA8 picture in memory, uploaded to the GPU by the renderer on first use (window mode only).
// Sprites, the font atlas and render targets are textures.
#include "engine/assets/Asset.h"
#include <cstdint>
#include <vector>

namespace qf {

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA, first row at the top of the picture.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { ++revision_; return pixels_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        pixels_.assign(size_t(width) * height * 4, 0);
        ++revision_;
    }
    // Bumped on every change so the renderer re-uploads.
    uint32_t revision() const { return revision_; }
    bool filterLinear = true;

    // The renderer's handle (0 = not uploaded) and the revision it holds.
    uint32_t gpuHandle = 0;
    uint32_t gpuRevision = 0;
    // A render target's texture is drawn into by a camera instead of uploaded.
    bool isRenderTarget = false;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t revision_ = 1;
};

}  // namespace qf
