#pragma once
// TrueType fonts through FreeType. A font is found by name: a file assets/fonts/<name>.ttf (or
// .ttc/.otf), else one of the system fonts the setup script installs ("DejaVuSans",
// "DejaVuSans-Bold", "wqy-microhei"). Every font falls back to the CJK font for characters it does
// not have, so Chinese texts render, and uses its "-Bold" sibling for bold when there is one
// (otherwise bold is thickened). Metrics work without a window; glyph pictures go to the shared
// GlyphAtlas.
#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace qf {

// A glyph's picture in the atlas (pixels, origin top-left) and where it sits: `left` is the
// distance from the pen to the picture's left edge, `top` the height of its top over the baseline.
struct GlyphBitmap {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

class Font : public Asset {
public:
    static constexpr const char* kDefaultName = "DejaVuSans";
    static constexpr const char* kFallbackName = "wqy-microhei";

    ~Font() override;

    // nullptr and an error line when there is no such font.
    static std::shared_ptr<Font> Find(const std::string& name);
    // DejaVuSans (or whatever font is available) with the CJK fallback.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> LoadFile(const std::string& path, std::string& error);
    // Where a font name is looked for on the system when assets/fonts lacks it ("" if unknown).
    static std::string SystemPath(const std::string& name);

    void AddFallback(std::shared_ptr<Font> font);
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return fallbacks_; }
    void SetBoldFont(std::shared_ptr<Font> font) { bold_ = std::move(font); }

    // Metrics as fractions of the font size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // positive, below the baseline
    float lineHeight() const { return lineHeight_; }

    bool HasCharacter(uint32_t codepoint) const;
    // This font or the first fallback that has the character (this font when none has it).
    Font* FontFor(uint32_t codepoint);
    // Horizontal advance as a fraction of the font size.
    float Advance(uint32_t codepoint, bool bold);
    // The character's picture at a pixel size, rasterized on first use; width 0 for blanks.
    const GlyphBitmap* Glyph(uint32_t codepoint, int pixelSize, bool bold);

private:
    Font() = default;
    float RawAdvance(uint32_t codepoint);
    const GlyphBitmap* Rasterize(uint32_t codepoint, int pixelSize, bool synthesizeBold);

    FT_FaceRec_* face_ = nullptr;
    float unitsPerEm_ = 1;
    float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.15f;
    std::shared_ptr<Font> bold_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    std::unordered_map<uint32_t, Font*> fontFor_;
    std::unordered_map<uint32_t, float> advances_;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
    uint32_t atlasGeneration_ = 0;
};

// Font fields of components name a font; unknown names fall back to the default font.
QF_DECLARE_FIELD_CODEC(std::shared_ptr<Font>);

}  // namespace qf
