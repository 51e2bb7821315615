/*
 * Packs glyph pictures into one shared texture, shelf by shelf: Allocate hands out a spot and
 * Write fills it with white whose alpha is the coverage. The shelf position only moves forward, so
 * a single glyph is not freed; space comes back through Reset alone. Allocate may itself call
 * Reset, so a caller has to compare generation() afterwards and drop the positions it kept from
 * before.
 */
#include "engine/ui/GlyphAtlas.h"
#include "engine/render/Texture.h"
#include <algorithm>
#include <cstring>

namespace qf {
namespace {
// Transparent white, so that filtering at glyph edges does not pull in a dark fringe.
void ClearRows(Texture& t, int fromRow) {
    auto& px = t.mutablePixels();
    for (size_t i = size_t(fromRow) * t.width() * 4; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
}
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(kWidth, kStartHeight)) {
    texture_->SetName("glyph atlas");
    texture_->filterLinear = true;
    ClearRows(*texture_, 0);
}

void GlyphAtlas::Reset() {
    texture_->Resize(kWidth, kStartHeight);
    ClearRows(*texture_, 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// The width stays the same, so the old pixels are a prefix of the taller buffer and one memcpy
// puts every row back in place. Pixel positions handed out earlier stay valid.
bool GlyphAtlas::Grow() {
    const int h = texture_->height();
    if (h >= kMaxHeight) return false;
    std::vector<uint8_t> old = texture_->pixels();
    texture_->Resize(kWidth, std::min(kMaxHeight, h * 2));
    ClearRows(*texture_, h);
    std::memcpy(texture_->mutablePixels().data(), old.data(), old.size());
    return true;
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    // One padding pixel on each side: a 10 x 12 glyph takes 12 x 14 of the shelf.
    const int pw = w + 2, ph = h + 2;
    if (pw > kWidth || ph > kMaxHeight) return false;
    if (shelfX_ + pw > kWidth) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + ph > texture_->height()) {
        if (!Grow()) {
            Reset();
            break;
        }
    }
    if (shelfY_ + ph > texture_->height()) return false;
    x = shelfX_ + 1;
    y = shelfY_ + 1;
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

void GlyphAtlas::Write(int x, int y, int w, int h, const uint8_t* coverage, int pitch) {
    auto& px = texture_->mutablePixels();
    const int tw = texture_->width();
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = coverage + static_cast<ptrdiff_t>(row) * pitch;
        uint8_t* dst = &px[(size_t(y + row) * tw + x) * 4];
        for (int col = 0; col < w; ++col) {
            dst[col * 4 + 0] = 255;
            dst[col * 4 + 1] = 255;
            dst[col * 4 + 2] = 255;
            dst[col * 4 + 3] = src[col];
        }
    }
}

}  // namespace qf
