/*
 * Lays out a string and turns the resulting glyphs into textured quads from the shared glyph
 * atlas. Drawing goes through Layout, which keeps the last result and rebuilds it only when an
 * input in its key has changed. The preferred sizes are measured separately, without touching that
 * cached layout. Anything new that affects glyph positions must go into both the settings and the
 * key, or stale layouts will be drawn.
 */
#include "engine/ui/Text.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace qf {

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("fontStyle", fontStyle);
    v.Field("lineSpacing", lineSpacing);
    v.Field("supportRichText", supportRichText);
    v.Field("alignment", alignment);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("verticalOverflow", verticalOverflow);
    v.Field("resizeTextForBestFit", resizeTextForBestFit);
    v.Field("resizeTextMinSize", resizeTextMinSize);
    v.Field("resizeTextMaxSize", resizeTextMaxSize);
}

Font* Text::activeFont() const {
    if (font) return font.get();
    // The default font is fetched once, on first need, and the static pointer keeps it alive for
    // all texts.
    static std::shared_ptr<Font> fallback = Font::Default();
    return fallback.get();
}

TextSettings Text::Settings(float scaleFactor) const {
    TextSettings s;
    s.font = activeFont();
    // A font size of zero or less is laid out as 1.
    s.fontSize = static_cast<float>(fontSize > 0 ? fontSize : 1);
    s.fontStyle = fontStyle;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.richText = supportRichText;
    s.color = color;
    s.rect = rectTransform() ? rectTransform()->rect() : Rect{};
    s.scaleFactor = scaleFactor;
    return s;
}

// Leaves the text out, since Layout compares that separately. Colour is not part of the key
// either: PopulateMesh applies the current one, so recolouring needs no new layout.
Text::Key Text::CurrentKey(float scaleFactor) const {
    Key k;
    k.font = activeFont();
    k.fontSize = fontSize;
    k.fontStyle = fontStyle;
    k.lineSpacing = lineSpacing;
    k.richText = supportRichText;
    k.alignment = alignment;
    k.h = horizontalOverflow;
    k.v = verticalOverflow;
    k.bestFit = resizeTextForBestFit;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.rect = rectTransform() ? rectTransform()->rect() : Rect{};
    k.scale = scaleFactor;
    k.atlasGeneration = GlyphAtlas::Instance().generation();
    return k;
}

const TextLayout& Text::Layout(float scaleFactor) {
    Key key = CurrentKey(scaleFactor);
    // Compare everything but the text first, so an unchanged text costs no copy.
    const bool same = hasLayout_ && built_.text == text && [&] {
        // The fresh key has an empty text, so the stored one is moved aside during the comparison
        // and put back after; otherwise the two would differ for any non-empty text.
        std::string saved = std::move(built_.text);
        built_.text.clear();
        const bool eq = key == built_;
        built_.text = std::move(saved);
        return eq;
    }();
    if (same) return layout_;
    TextSettings s = Settings(scaleFactor);
    usedSize_ = fontSize;
    if (resizeTextForBestFit) {
        usedSize_ = measure_.BestFitSize(text, s, resizeTextMinSize, resizeTextMaxSize);
        s.fontSize = static_cast<float>(usedSize_);
    }
    layout_.Build(text, s);
    key.text = text;
    // Read again because building the layout can itself put glyphs into the atlas. With the
    // generation from before the build, the next call could take this new layout for an outdated
    // one.
    key.atlasGeneration = GlyphAtlas::Instance().generation();
    built_ = std::move(key);
    hasLayout_ = true;
    return layout_;
}

float Text::preferredWidth() {
    TextSettings s = Settings(1.0f);
    // Letting lines overflow sideways gives the width the text wants without wrapping at the
    // current rect.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return measure_.Measure(text, s).x;
}

// The horizontal mode is kept, so a wrapping text is measured at its rect's present width; the
// width has to be set before this height is asked for.
float Text::preferredHeight() {
    TextSettings s = Settings(1.0f);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return measure_.Measure(text, s).y;
}

Texture* Text::mainTexture() const { return GlyphAtlas::Instance().texture().get(); }

void Text::PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) {
    if (!activeFont() || text.empty()) return;
    // The layout comes before the atlas size is read, so the coordinates below use the atlas as it
    // stands after any rebuild.
    const TextLayout& l = Layout(ctx.scaleFactor);
    const Texture* atlas = GlyphAtlas::Instance().texture().get();
    const float iw = 1.0f / static_cast<float>(atlas->width());
    const float ih = 1.0f / static_cast<float>(atlas->height());
    for (const TextGlyph& g : l.glyphs()) {
        // A glyph with its own colour keeps its RGB but still fades with the component: alpha 1
        // under a text alpha of 0.5 gives 0.5.
        const Color c = g.ownColor ? Color(g.color.r, g.color.g, g.color.b, g.color.a * color.a) : color;
        const float u0 = g.atlasX * iw, u1 = (g.atlasX + g.atlasWidth) * iw;
        const float v0 = g.atlasY * ih, v1 = (g.atlasY + g.atlasHeight) * ih;
        // Corners go bottom left, top left, top right, bottom right. The top edge takes v0 because
        // atlas rows count downwards while the mesh's y goes up. Separate shifts for the top and
        // bottom edges slant the quad without changing its texture area.
        const uint32_t i = mesh.AddVertex({g.min.x + g.slantBottom, g.min.y}, {u0, v1}, c);
        mesh.AddVertex({g.min.x + g.slantTop, g.max.y}, {u0, v0}, c);
        mesh.AddVertex({g.max.x + g.slantTop, g.max.y}, {u1, v0}, c);
        mesh.AddVertex({g.max.x + g.slantBottom, g.min.y}, {u1, v1}, c);
        mesh.AddTriangle(i, i + 1, i + 2);
        mesh.AddTriangle(i + 2, i + 3, i);
    }
}

QF_REGISTER_COMPONENT(Text);

}  // namespace qf
