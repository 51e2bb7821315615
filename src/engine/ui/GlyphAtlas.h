#pragma once
// The one texture every font draws its glyphs into, so that all texts batch together. Glyphs are
// packed in shelves; the texture grows taller as needed and, once at its largest, starts over
// (generation() changes and every font and text lays itself out again).
#include <cstdint>
#include <memory>

namespace qf {

class Texture;

class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kStartHeight = 256;
    static constexpr int kMaxHeight = 4096;

    static GlyphAtlas& Instance();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    uint32_t generation() const { return generation_; }

    // Finds room for a w x h picture (a padding pixel is added around it). False when it cannot
    // fit even in a fresh atlas.
    bool Allocate(int w, int h, int& x, int& y);
    // Copies an 8-bit coverage picture (rows top to bottom) to (x, y) as white with that alpha.
    void Write(int x, int y, int w, int h, const uint8_t* coverage, int pitch);
    // Drops every glyph.
    void Reset();

private:
    GlyphAtlas();
    bool Grow();

    std::shared_ptr<Texture> texture_;
    uint32_t generation_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace qf
