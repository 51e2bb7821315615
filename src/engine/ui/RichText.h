#pragma once
// Colour markup in texts: <color=#rrggbb>...</color> (also #rrggbbaa and a few names such as red,
// yellow, white), <b>...</b>, <i>...</i> and <size=N>...</size>. Tags nest. A tag that is not
// well formed or not closed in the right order is shown as plain text.
#include "engine/core/Color.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct TextStyle {
    bool hasColor = false;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    float size = 0;  // 0: the text's own size

    bool operator==(const TextStyle&) const = default;
};

struct RichTextRun {
    std::string text;
    TextStyle style;
};

class RichText {
public:
    // Splits `text` into runs of one style each (adjacent runs differ in style).
    static void Parse(std::string_view text, std::vector<RichTextRun>& out);
    // The text without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace qf
