#pragma once
// An RGBA8 picture in memory, uploaded to the GPU by the renderer on first use (window mode only).
// Sprites, the font atlas and render targets are textures.
#include "engine/core/Asset.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace qf {

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}
    // Copies hold the pixels, never the GPU object of the original.
    Texture(const Texture& o)
        : Asset(o), filterLinear(o.filterLinear), wrapRepeat(o.wrapRepeat), isPlaceholder(o.isPlaceholder),
          width_(o.width_), height_(o.height_), pixels_(o.pixels_) {}
    Texture& operator=(const Texture&) = delete;
    ~Texture() override {
        if (gpuHandle && gpuRelease) gpuRelease(*this);
    }

    // A texture that a camera draws into (Camera::targetTexture); it holds no pixels in memory.
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, int depthBits = 24) {
        auto t = std::make_shared<Texture>();
        t->width_ = width > 0 ? width : 1;
        t->height_ = height > 0 ? height : 1;
        t->isRenderTarget = true;
        t->depthBits = depthBits;
        return t;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA, first row at the top of the picture.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { ++revision_; return pixels_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        if (isRenderTarget) pixels_.clear();
        else pixels_.assign(size_t(width) * height * 4, 0);
        ++revision_;
    }
    // Bumped on every change so the renderer re-uploads.
    uint32_t revision() const { return revision_; }
    bool filterLinear = true;
    bool wrapRepeat = false;  // tiled textures on meshes; clamped otherwise (sprites, UI)
    bool isPlaceholder = false;  // stands in for a picture that could not be read

    // The renderer's handle (0 = not uploaded) and the revision it holds.
    uint32_t gpuHandle = 0;
    uint32_t gpuRevision = 0;
    // A render target's texture is drawn into by a camera instead of uploaded.
    bool isRenderTarget = false;
    int depthBits = 24;  // render targets only

    // Installed by the renderer: frees the GPU object of a texture that goes away.
    static inline void (*gpuRelease)(Texture&) = nullptr;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t revision_ = 1;
};

}  // namespace qf
