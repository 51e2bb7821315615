/*
 * Turns a string into positioned lines and glyph quads. Prepare parses the markup into characters
 * with a style and an advance, BreakLines groups them into lines, and Place drops lines that do
 * not fit, aligns the rest and optionally makes the quads. Each step reads what the earlier ones
 * stored, so they must run in that order. Build, Measure and BestFitSize all work on the same
 * members, so a call replaces the previous result.
 */
#include "engine/ui/TextLayout.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Utf8.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {
constexpr float kItalicSlant = 0.2f;
constexpr float kFitEpsilon = 0.5f;

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }
}  // namespace

// A markup size replaces the text's size outright, so best fit does not shrink such characters.
float TextLayout::SizeOf(const Char& c, const TextSettings& s) const {
    const float own = styles_[c.style].size;
    return own > 0 ? own : s.fontSize;
}

void TextLayout::Prepare(std::string_view text, const TextSettings& s) {
    runs_.clear();
    if (s.richText) {
        RichText::Parse(text, runs_);
    } else if (!text.empty()) {
        runs_.push_back({std::string(text), {}});
    }
    styles_.clear();
    chars_.clear();
    const bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    const bool baseItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    styles_.push_back({});
    styles_.back().bold = baseBold;
    styles_.back().italic = baseItalic;
    for (const RichTextRun& run : runs_) {
        TextStyle st = run.style;
        st.bold = st.bold || baseBold;
        st.italic = st.italic || baseItalic;
        styles_.push_back(st);
        const auto styleIndex = static_cast<uint16_t>(std::min<size_t>(styles_.size() - 1, 65535));
        const float size = st.size > 0 ? st.size : s.fontSize;
        size_t i = 0;
        uint32_t cp;
        while (Utf8::Next(run.text, i, cp)) {
            if (cp == '\r') continue;
            const float adv = (cp == '\n' || !s.font) ? 0.0f : s.font->Advance(cp, st.bold) * size;
            chars_.push_back({cp, styleIndex, adv});
        }
    }
}

// Breaks greedily in one pass: x is the line's width so far, lastBreak the index where the next
// line could begin, or -1. With advances of 10 and a width of 40, "ab cd" overflows at d;
// lastBreak is 3, so the first line takes indices 0 to 2 (width 20 without the space) and the
// second starts at c.
void TextLayout::BreakLines(const TextSettings& s) {
    lines_.clear();
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = s.rect.width;
    const int n = static_cast<int>(chars_.size());
    auto emit = [&](int begin, int end) {
        TextLine line;
        line.firstChar = begin;
        line.charCount = end - begin;
        int last = end;
        while (last > begin && IsSpace(chars_[last - 1].codepoint)) --last;
        for (int k = begin; k < last; ++k) line.width += chars_[k].advance;
        lines_.push_back(line);
    };
    int lineStart = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const Char& c = chars_[i];
        if (c.codepoint == '\n') {
            emit(lineStart, i);
            lineStart = i + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        const bool wide = Utf8::IsWide(c.codepoint);
        if (wide && i > lineStart) lastBreak = i;
        // Spaces do not trigger a wrap; they hang past the edge, and emit leaves them out of the
        // width. A line's first character is not wrapped either, or a very narrow rect would yield
        // empty lines.
        if (wrap && i > lineStart && !IsSpace(c.codepoint) && x + c.advance > maxWidth + 1e-3f) {
            const int end = lastBreak > lineStart ? lastBreak : i;
            emit(lineStart, end);
            lineStart = end;
            lastBreak = -1;
            x = 0;
            for (int k = lineStart; k < i; ++k) x += chars_[k].advance;
        }
        x += c.advance;
        if (IsSpace(c.codepoint) || wide) lastBreak = i + 1;
    }
    // Runs for empty text and after a final "\n" too, so there is at least one line.
    emit(lineStart, n);

    const float lineFactor = s.font ? s.font->lineHeight() : 1.15f;
    for (TextLine& line : lines_) {
        float size = line.charCount == 0 ? s.fontSize : 0;
        for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k)
            size = std::max(size, SizeOf(chars_[k], s));
        line.height = lineFactor * size * s.lineSpacing;
    }
}

void TextLayout::Place(const TextSettings& s, bool withGlyphs) {
    glyphs_.clear();
    const Rect& r = s.rect;
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };

    // Truncation keeps whole lines that fit; the first one always shows.
    size_t kept = lines_.size();
    float total = 0;
    for (size_t k = 0; k < lines_.size(); ++k) {
        if (k > 0 && s.verticalOverflow == VerticalWrapMode::Truncate && total + lines_[k].height > r.height + kFitEpsilon) {
            kept = k;
            break;
        }
        total += lines_[k].height;
    }
    float widest = 0, allHeight = 0;
    // Summed before the resize so that dropped lines count: with a height of 40 and three lines of
    // 18, two are kept (total 36), but allHeight is 54 and fits_ is false. Best fit relies on
    // this.
    for (const TextLine& l : lines_) allHeight += l.height;
    lines_.resize(kept);
    for (const TextLine& l : lines_) widest = std::max(widest, l.width);
    blockSize_ = {widest, total};
    fits_ = allHeight <= r.height + kFitEpsilon &&
            (s.horizontalOverflow == HorizontalWrapMode::Wrap || widest <= r.width + kFitEpsilon);
    // A wrapped line can still be wider than the rect when one character does not fit.
    if (widest > r.width + kFitEpsilon) fits_ = false;

    // The anchors form a 3 by 3 grid: LowerCenter is 7, so row 2 and column 1. y grows upwards, so
    // lines start at the block's top and y falls from there.
    const int row = static_cast<int>(s.alignment) / 3, col = static_cast<int>(s.alignment) % 3;
    float y = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    const float ascent = s.font ? s.font->ascent() : 0.8f;
    const float descent = s.font ? s.font->descent() : 0.2f;
    endPosition_ = {r.xMin(), r.yMax()};
    endLineHeight_ = 0;
    for (TextLine& line : lines_) {
        float size = line.charCount == 0 ? s.fontSize : 0;
        for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k)
            size = std::max(size, SizeOf(chars_[k], s));
        line.top = y;
        const float band = (ascent + descent) * size;
        // Centres the glyph band in the line: height 24, size 20, ascent 0.8 and descent 0.2 leave
        // 2 units above, so the baseline lies 18 below the top before snapping.
        line.baseline = snap(y - (line.height - band) * 0.5f - ascent * size);
        const float x0 = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        float pen = snap(x0);
        for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
            const Char& c = chars_[k];
            if (withGlyphs && s.font) {
                const TextStyle& st = styles_[c.style];
                // Pictures are made at their size on screen, so their pixel metrics are divided by
                // scale below to return to local units.
                const int px = std::max(1, static_cast<int>(std::lround(SizeOf(c, s) * scale)));
                const GlyphBitmap* g = s.font->Glyph(c.codepoint, px, st.bold);
                if (g && g->width > 0) {
                    const float left = snap(pen) + g->left / scale;
                    const float top = line.baseline + g->top / scale;
                    TextGlyph tg;
                    tg.min = {left, top - g->height / scale};
                    tg.max = {left + g->width / scale, top};
                    tg.atlasX = g->x;
                    tg.atlasY = g->y;
                    tg.atlasWidth = g->width;
                    tg.atlasHeight = g->height;
                    tg.color = st.hasColor ? Color(st.color.r, st.color.g, st.color.b, st.color.a * s.color.a) : s.color;
                    tg.ownColor = st.hasColor;
                    // The shift grows with the distance from the baseline: an edge 10 above it
                    // moves 2 to the right, one 5 below moves 1 to the left.
                    tg.slantTop = st.italic ? (tg.max.y - line.baseline) * kItalicSlant : 0;
                    tg.slantBottom = st.italic ? (tg.min.y - line.baseline) * kItalicSlant : 0;
                    tg.codepoint = c.codepoint;
                    glyphs_.push_back(tg);
                }
            }
            pen += c.advance;
        }
        // The pen has passed trailing spaces too, which line.width leaves out, so a caret stands
        // after them.
        endPosition_ = {pen, line.baseline};
        endLineHeight_ = line.height;
        y -= line.height;
    }
}

void TextLayout::Build(std::string_view text, const TextSettings& s) {
    Prepare(text, s);
    BreakLines(s);
    const uint32_t generation = GlyphAtlas::Instance().generation();
    Place(s, true);
    // The atlas started over while rasterizing: the first glyphs point into the old one.
    if (GlyphAtlas::Instance().generation() != generation) {
        // Place cut lines_ down to the kept ones; without the full list, fits_ would miss the
        // dropped lines.
        BreakLines(s);
        Place(s, true);
    }
}

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& s) {
    Prepare(text, s);
    BreakLines(s);
    Place(s, false);
    return blockSize_;
}

// Binary search, which takes it that a larger size fits no better. From 10 to 40 it tries 25, then
// 33 if that fits or 17 if not; when nothing fits it returns the smallest size. The members are
// left from the last size tried, which need not be the one returned, so Build has to follow.
int TextLayout::BestFitSize(std::string_view text, TextSettings s, int minSize, int maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    minSize = std::max(1, minSize);
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        s.fontSize = static_cast<float>(mid);
        Measure(text, s);
        if (fits_) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace qf
