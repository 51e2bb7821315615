/*
 * Checks how markup is split into styled runs and how it is stripped to the visible text. Describe
 * flattens the parsed runs into one string, so a table row can state the whole result, and a
 * mismatch prints readably.
 */
#include "engine/ui/RichText.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// A run written as "text|#rrggbb" or "text|" (no colour), with "b"/"i" flags after the colour.
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& r : runs) {
        if (!out.empty()) out += " + ";
        out += "[" + r.text + "|";
        // Only "#rrggbb" is kept, so the alpha of an input such as #ff000080 doesn't show in the
        // expected text.
        if (r.style.hasColor) out += r.style.color.ToHex().substr(0, 7);
        if (r.style.bold) out += " b";
        if (r.style.italic) out += " i";
        if (r.style.size > 0) out += " size" + std::to_string(static_cast<int>(r.style.size));
        out += "]";
    }
    return out;
}

TEST(RichText, ParsesMarkupAndShowsMalformedTagsAsText) {
    struct Case {
        const char* input;
        const char* runs;
    };
    // A closing tag counts only if it matches the innermost open one. In the wrong-order row the
    // bold end meets an open colour and stays text, the colour then closes properly, and the bold
    // start is left unclosed and becomes text too. Neighbouring text of equal style forms a single
    // run, literal tags included.
    const Case cases[] = {
        {"plain", "[plain|]"},
        {"", ""},
        {"Target score: <color=#ffff00>120</color> score", "[Target score: |] + [120|#ffff00] + [ score|]"},
        {"<color=#ff000080>half</color>", "[half|#ff0000]"},
        {"<color=red>r</color><color=\"#00ff00\">g</color>", "[r|#ff0000] + [g|#00ff00]"},
        {"<b>bold <i>both</i></b>", "[bold | b] + [both| b i]"},
        {"<color=#ffffff><b>x</b></color>", "[x|#ffffff b]"},
        {"<size=40>big</size>", "[big| size40]"},
        {"Hi there!\nLet's learn how to <color=#ff0000>shoot an arrow</color>",
         "[Hi there!\nLet's learn how to |] + [shoot an arrow|#ff0000]"},
        // Not closed, closed without opening, wrong order, bad values, unknown tags: literal text.
        {"<color=#ff0000>open", "[<color=#ff0000>open|]"},
        {"close</color>", "[close</color>|]"},
        {"<b><color=#ff0000>x</b></color>", "[<b>|] + [x</b>|#ff0000]"},
        {"<color=#ff00>x</color>", "[<color=#ff00>x</color>|]"},
        {"<color=#gg0000>x</color>", "[<color=#gg0000>x</color>|]"},
        {"<color=mauve>x</color>", "[<color=mauve>x</color>|]"},
        {"<size=-3>x</size>", "[<size=-3>x</size>|]"},
        {"<u>x</u>", "[<u>x</u>|]"},
        {"a < b > c", "[a < b > c|]"},
        {"1 <2", "[1 <2|]"},
        {"<b>", "[<b>|]"},
    };
    for (const Case& c : cases) {
        std::vector<RichTextRun> runs;
        RichText::Parse(c.input, runs);
        EXPECT_EQ(Describe(runs), c.runs) << "input: " << c.input;
    }
}

TEST(RichText, StripLeavesTheVisibleText) {
    EXPECT_EQ(RichText::Strip("<color=#ffff00>3</color>/<b>5</b>"), "3/5");
    // Stripping follows the parser's rule: an unclosed tag is visible text and stays.
    EXPECT_EQ(RichText::Strip("<color=#ffff00>3"), "<color=#ffff00>3");
}

}  // namespace
}  // namespace qf
