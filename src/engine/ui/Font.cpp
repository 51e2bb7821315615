/*
 * Finds, loads and caches fonts by name, then measures and rasterizes their characters. FindQuiet
 * loads a face through LoadFile and attaches its bold variant and the shared fallback. Advance and
 * Glyph first let FontFor choose the font that has the character, then use its real bold face or a
 * synthetic one. Metrics and advances are in ems, while bitmaps are made per pixel size and stored
 * in the shared GlyphAtlas, whose generation number tells each font when its cached glyphs are
 * stale.
 */
#include "engine/ui/Font.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/GlyphAtlas.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace qf {
namespace {
constexpr float kSyntheticBold = 1.0f / 24.0f;  // extra stroke of a thickened glyph, per em

// The static initializer runs once, so a failed start is logged once and null is returned from
// then on.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("FreeType could not start; texts are not drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// Entries are never removed, so a loaded font stays alive until the program exits.
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

std::shared_ptr<Font> FindQuiet(const std::string& name, std::string& error);

[[maybe_unused]] const bool kRegistered = [] {
    // The loader ignores its second argument and looks the font up by name, so Resources and
    // Font::Find share the same cached object.
    Resources::RegisterType<Font>("fonts", {".ttf", ".ttc", ".otf"},
                                  [](const std::string& name, const std::string&, std::string& error) {
                                      return std::static_pointer_cast<Asset>(FindQuiet(name, error));
                                  });
    return true;
}();

// Looks in the assets first, then among the system fonts. Failures are not cached, so a later call
// searches again.
std::shared_ptr<Font> FindQuiet(const std::string& name, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = Resources::FindFile(std::type_index(typeid(Font)), name);
    if (path.empty()) path = Font::SystemPath(name);
    if (path.empty()) {
        error = "no font named '" + name + "' in assets/fonts or the system fonts";
        return nullptr;
    }
    std::shared_ptr<Font> font = Font::LoadFile(path, error);
    if (!font) return nullptr;
    font->SetName(name);
    // Must be cached before the nested lookups below. The fallback's bold variant asks for the
    // fallback again, and without this entry the two would recurse endlessly.
    cache[name] = font;
    const std::string boldSuffix = "-Bold";
    if (name.size() < boldSuffix.size() || name.compare(name.size() - boldSuffix.size(), boldSuffix.size(), boldSuffix) != 0) {
        std::string ignored;
        if (!Font::SystemPath(name + boldSuffix).empty() || !Resources::FindFile(std::type_index(typeid(Font)), name + boldSuffix).empty())
            font->SetBoldFont(FindQuiet(name + boldSuffix, ignored));
    }
    // The fallback font must not look itself up as its own fallback.
    if (name != Font::kFallbackName) {
        std::string ignored;
        if (auto cjk = FindQuiet(Font::kFallbackName, ignored)) font->AddFallback(cjk);
    }
    return font;
}
}  // namespace

Font::~Font() {
    // The FreeType library is never shut down here, so faces released at program exit still have a
    // live library.
    if (face_) FT_Done_Face(face_);
}

std::string Font::SystemPath(const std::string& name) {
    static const std::map<std::string, std::string> known = {
        {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"wqy-microhei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    };
    auto it = known.find(name);
    if (it == known.end()) return "";
    // Opening the file tests that the font is really installed; an unknown name and a missing file
    // both give an empty path.
    std::FILE* f = std::fopen(it->second.c_str(), "rb");
    if (!f) return "";
    std::fclose(f);
    return it->second;
}

std::shared_ptr<Font> Font::Find(const std::string& name) {
    std::string error;
    std::shared_ptr<Font> f = FindQuiet(name, error);
    if (!f) Log::Error(error);
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static bool reported = false;
    std::string error;
    if (auto f = FindQuiet(kDefaultName, error)) return f;
    if (auto f = FindQuiet(kFallbackName, error)) return f;
    // Later calls keep failing quietly instead of repeating the message.
    if (!reported) {
        reported = true;
        Log::Error("no font available (install fonts-dejavu-core and fonts-wqy-microhei); texts are not drawn");
    }
    return nullptr;
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string& error) {
    FT_Library lib = Library();
    if (!lib) {
        error = "FreeType is not available";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) {
        error = "cannot read font " + path;
        return nullptr;
    }
    // Glyphs are drawn from outlines at any size, and the em size is a divisor below, so it must
    // not be zero.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        error = "font " + path + " has no outlines";
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    std::shared_ptr<Font> font(new Font());
    font->face_ = face;
    font->unitsPerEm_ = static_cast<float>(face->units_per_EM);
    font->ascent_ = face->ascender / font->unitsPerEm_;
    // FreeType gives the descender as negative below the baseline; -512 of 2048 units becomes
    // 0.25.
    font->descent_ = -face->descender / font->unitsPerEm_;
    font->lineHeight_ = face->height / font->unitsPerEm_;
    // Keeps successive lines from overlapping: ascent 0.9 and descent 0.3 raise a height of 1.0 to
    // 1.2.
    if (font->lineHeight_ < font->ascent_ + font->descent_) font->lineHeight_ = font->ascent_ + font->descent_;
    return font;
}

void Font::AddFallback(std::shared_ptr<Font> font) {
    if (!font || font.get() == this) return;
    fallbacks_.push_back(std::move(font));
    // Characters already resolved to this font for want of a better one may exist in the new
    // fallback.
    fontFor_.clear();
}

bool Font::HasCharacter(uint32_t cp) const { return face_ && FT_Get_Char_Index(face_, cp) != 0; }

// Searches only the direct fallbacks, in the order added. If none has the character, this font is
// chosen and supplies its missing-glyph shape. The cached raw pointers stay valid because
// fallbacks_ owns the fonts.
Font* Font::FontFor(uint32_t cp) {
    if (auto it = fontFor_.find(cp); it != fontFor_.end()) return it->second;
    Font* chosen = this;
    if (!HasCharacter(cp))
        for (const auto& f : fallbacks_)
            if (f->HasCharacter(cp)) {
                chosen = f.get();
                break;
            }
    fontFor_.emplace(cp, chosen);
    return chosen;
}

float Font::RawAdvance(uint32_t cp) {
    if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
    float adv = 0;
    if (cp == '\t') {
        adv = RawAdvance(' ') * 4;
    } else if (face_) {
        FT_Fixed units = 0;
        // Unscaled advances come in font units, so 1024 of 2048 units gives 0.5 em.
        if (FT_Get_Advance(face_, FT_Get_Char_Index(face_, cp), FT_LOAD_NO_SCALE, &units) == 0)
            adv = static_cast<float>(units) / unitsPerEm_;
    }
    advances_.emplace(cp, adv);
    return adv;
}

float Font::Advance(uint32_t cp, bool bold) {
    Font* f = FontFor(cp);
    if (bold && f->bold_) return f->bold_->RawAdvance(cp);
    // Synthetic bold widens the advance by the same em fraction that Rasterize adds to the stroke.
    return f->RawAdvance(cp) + (bold ? kSyntheticBold : 0.0f);
}

const GlyphBitmap* Font::Glyph(uint32_t cp, int pixelSize, bool bold) {
    Font* f = FontFor(cp);
    // The face is already bold, so it is not thickened again.
    if (bold && f->bold_) return f->bold_->Rasterize(cp, pixelSize, false);
    return f->Rasterize(cp, pixelSize, bold);
}

// The result is never null but points into glyphs_, so it must not be kept across calls that may
// clear that cache.
const GlyphBitmap* Font::Rasterize(uint32_t cp, int pixelSize, bool thicken) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // A new generation means the atlas was restarted and the cached positions no longer hold our
    // glyphs.
    if (atlasGeneration_ != atlas.generation()) {
        glyphs_.clear();
        atlasGeneration_ = atlas.generation();
    }
    pixelSize = std::max(1, std::min(pixelSize, 512));
    // A code point fits in the low 21 bits and a size of at most 512 in the 19 above them, so the
    // fields cannot overlap.
    const uint64_t key = uint64_t(cp) | (uint64_t(pixelSize) << 21) | (uint64_t(thicken) << 40);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    // Blank characters and failed renders leave this default value, which is cached as well, so
    // they are not tried again until the cache is cleared.
    GlyphBitmap g;
    if (face_ && cp != ' ' && cp != '\t' && cp != '\n' && FT_Set_Pixel_Sizes(face_, 0, pixelSize) == 0 &&
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, cp), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face_->glyph;
        // Outline units are 1/64 pixel: at size 48 the extra stroke is 2 pixels, passed as 128.
        if (thicken && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(std::lround(pixelSize * kSyntheticBold * 64)));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            int x = 0, y = 0;
            if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                // Allocation may start the atlas over; our cache then belongs to the old one.
                const uint32_t before = atlas.generation();
                if (atlas.Allocate(w, h, x, y)) {
                    if (atlas.generation() != before) {
                        glyphs_.clear();
                        atlasGeneration_ = atlas.generation();
                    }
                    const uint8_t* rows = bm.buffer;
                    int pitch = bm.pitch;
                    // With a negative pitch the top row lies last in memory, so the copy starts
                    // there and steps backwards.
                    if (pitch < 0) rows += static_cast<ptrdiff_t>(-pitch) * (h - 1);
                    atlas.Write(x, y, w, h, rows, pitch);
                    g = {x, y, w, h, slot->bitmap_left, slot->bitmap_top};
                }
            }
        }
    }
    return &glyphs_.emplace(key, g).first->second;
}

// Fonts are saved by name alone, with null for none, and reading looks the name up again.
void FieldCodec<std::shared_ptr<Font>>::Write(const std::shared_ptr<Font>& f, Json& out, FieldContext&) {
    out = f ? Json(f->name()) : Json(nullptr);
}

bool FieldCodec<std::shared_ptr<Font>>::Read(const Json& j, std::shared_ptr<Font>& f, FieldContext&, std::string& err) {
    if (j.is_null()) {
        f.reset();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a font name";
        return false;
    }
    f = Font::Find(j.get<std::string>());
    if (!f) {
        err = "no font named '" + j.get<std::string>() + "'";
        return false;
    }
    return true;
}

}  // namespace qf
