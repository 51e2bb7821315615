#pragma once
// Lays a text out in a rect: rich-text runs, line breaks ("\n"), word wrapping (CJK characters
// break anywhere), alignment and vertical truncation. Works without a window; glyph pictures are
// only made when asked for (Build), measuring needs metrics alone.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/RichText.h"
#include <string_view>
#include <vector>

namespace qf {

class Font;

// Where the text block sits in its rect.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate drops the lines that do not fit (the first line always shows).
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    Color color = Color::White();
    Rect rect;                 // local space of the widget
    float scaleFactor = 1;     // screen pixels per unit: glyphs are rasterized at size x this
};

struct TextGlyph {
    Vector2 min, max;          // quad in local space
    int atlasX, atlasY, atlasWidth, atlasHeight;  // picture in the glyph atlas (pixels)
    Color color;               // the text's colour, or the markup's
    bool ownColor;             // coloured by markup (keeps its colour when the text's changes)
    float slantTop, slantBottom;  // x shifts of the top and bottom edges (italic)
    uint32_t codepoint;
};

struct TextLine {
    float width = 0;           // without trailing spaces
    float height = 0;          // line advance
    float top = 0;             // y of the line's top in local space
    float baseline = 0;
    int firstChar = 0, charCount = 0;
};

class TextLayout {
public:
    // Lays out and rasterizes. Glyph quads in glyphs(), lines in lines().
    void Build(std::string_view text, const TextSettings& settings);
    // Lays out without pictures; returns the block's size (width of the widest line, total height
    // of the lines kept).
    Vector2 Measure(std::string_view text, const TextSettings& settings);
    // The largest size in [minSize, maxSize] at which the text fits the rect.
    int BestFitSize(std::string_view text, TextSettings settings, int minSize, int maxSize);

    const std::vector<TextGlyph>& glyphs() const { return glyphs_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    Vector2 blockSize() const { return blockSize_; }
    // True when every line fits the rect's height (and width, without wrapping).
    bool fits() const { return fits_; }
    // Where a caret after the last character stands: x, baseline; and the line's height.
    Vector2 endPosition() const { return endPosition_; }
    float endLineHeight() const { return endLineHeight_; }

private:
    struct Char {
        uint32_t codepoint;
        uint16_t style;
        float advance;
    };
    void Prepare(std::string_view text, const TextSettings& s);
    void BreakLines(const TextSettings& s);
    void Place(const TextSettings& s, bool withGlyphs);
    float SizeOf(const Char& c, const TextSettings& s) const;

    std::vector<RichTextRun> runs_;
    std::vector<TextStyle> styles_;
    std::vector<Char> chars_;
    std::vector<TextLine> lines_;
    std::vector<TextGlyph> glyphs_;
    Vector2 blockSize_{0, 0};
    Vector2 endPosition_{0, 0};
    float endLineHeight_ = 0;
    bool fits_ = true;
};

}  // namespace qf
