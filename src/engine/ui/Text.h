#pragma once
// A text drawn in the widget's rect with a TrueType font (the default font when none is set).
// fontSize is in reference units; `text` may hold "\n" line breaks and, with supportRichText,
// colour markup (<color=#rrggbb>...</color>, <b>, <i>, <size=N>). Wrapping, truncation and
// alignment follow the fields below; resizeTextForBestFit shrinks the size (down to
// resizeTextMinSize) until the text fits. Markup colours keep their own hue but fade with the
// text's alpha.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include <memory>
#include <string>

namespace qf {

class Font;

class Text : public Graphic {
    QF_COMPONENT(Text)
public:
    void Reflect(FieldVisitor& v) override;

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The font used: `font`, else the default one (nullptr when no font is installed at all).
    Font* activeFont() const;
    // Size of the text laid out without wrapping, and its height wrapped to the rect's width.
    float preferredWidth();
    float preferredHeight();
    // The layout as last drawn (brought up to date at `scaleFactor`).
    const TextLayout& Layout(float scaleFactor = 1.0f);
    // The size in use after best fit.
    int usedFontSize() const { return usedSize_; }

    Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 0;
        bool richText = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        Rect rect;
        float scale = 0;
        uint32_t atlasGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    TextSettings Settings(float scaleFactor) const;
    Key CurrentKey(float scaleFactor) const;

    TextLayout layout_;
    TextLayout measure_;
    Key built_;
    bool hasLayout_ = false;
    int usedSize_ = 14;
};

}  // namespace qf
