/*
 * Splits marked-up text into runs of one style in three passes. The first cuts the source into
 * tokens of plain text and recognised tags, the second pairs opening with closing tags on a stack,
 * and the third walks the tokens with a stack of styles and appends text to the output. Tags left
 * without a partner go out as text in the third pass, which is why tokens keep their place in the
 * source.
 */
#include "engine/ui/RichText.h"
#include <cstdlib>

namespace qf {
namespace {
enum class TagName { Color, Bold, Italic, Size };

// A half-open byte range of the source. For a tag it includes the angle brackets, so an unpaired
// one can be shown exactly as written.
struct Token {
    Token() = default;
    Token(size_t b, size_t e) : begin(b), end(e) {}
    size_t begin = 0, end = 0;  // bytes of the source
    bool isTag = false;
    bool closing = false;
    TagName name = TagName::Color;
    Color color;
    float size = 0;
    bool matched = false;
};

// The match is exact, case included; on failure c keeps its value.
bool NamedColor(std::string_view v, Color& c) {
    struct Named { const char* name; Color color; };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}},  {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : names)
        if (v == n.name) {
            c = n.color;
            return true;
        }
    return false;
}

// Reads a tag starting at s[i] == '<'; false when it is not one we know.
bool ReadTag(std::string_view s, size_t i, Token& t) {
    // Takes the first '>' after i, so in "a < b <b>" the first '<' yields a body that is no known
    // name. It is refused, and the scan goes on to find the real tag.
    const size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(i + 1, close - i - 1);
    t.begin = i;
    t.end = close + 1;
    t.isTag = true;
    t.closing = !body.empty() && body[0] == '/';
    if (t.closing) body.remove_prefix(1);
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    // Strips one pair of equal quotes; a lone or mismatched quote stays and makes the value fail
    // below.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const bool hasValue = eq != std::string_view::npos;
    if (t.closing) {
        if (hasValue) return false;
        if (name == "color") t.name = TagName::Color;
        else if (name == "b") t.name = TagName::Bold;
        else if (name == "i") t.name = TagName::Italic;
        else if (name == "size") t.name = TagName::Size;
        else return false;
        return true;
    }
    if (name == "b" || name == "i") {
        if (hasValue) return false;
        t.name = name == "b" ? TagName::Bold : TagName::Italic;
        return true;
    }
    if (name == "color") {
        t.name = TagName::Color;
        if (!value.empty() && value[0] == '#') {
            auto c = Color::FromHex(value);
            if (!c) return false;
            t.color = *c;
            return true;
        }
        // Also refuses a colour tag without a value, since an empty name matches nothing.
        return NamedColor(value, t.color);
    }
    if (name == "size") {
        t.name = TagName::Size;
        if (value.empty() || value.size() > 8) return false;
        // strtod needs a terminated string, which a string_view does not promise.
        std::string digits(value);
        char* endp = nullptr;
        const double v = std::strtod(digits.c_str(), &endp);
        // The whole value must be a number, so "12px" is refused. Writing !(v > 0) rather than v
        // <= 0 turns away NaN too.
        if (endp != digits.c_str() + digits.size() || !(v > 0) || v > 1000) return false;
        t.size = static_cast<float>(v);
        return true;
    }
    return false;
}
}  // namespace

void RichText::Parse(std::string_view s, std::vector<RichTextRun>& out) {
    out.clear();
    std::vector<Token> tokens;
    size_t textStart = 0;
    for (size_t i = 0; i < s.size();) {
        Token tag;
        if (s[i] == '<' && ReadTag(s, i, tag)) {
            if (i > textStart) tokens.emplace_back(textStart, i);
            tokens.push_back(tag);
            i = textStart = tag.end;
        } else {
            // textStart stays put, so a refused '<' remains part of the surrounding text.
            ++i;
        }
    }
    if (textStart < s.size()) tokens.emplace_back(textStart, s.size());

    // A closing tag pairs with the innermost open tag of its name only when that one is on top.
    std::vector<size_t> open;
    // In "<b><i>x</b></i>" the </b> finds i on top and stays unmatched, while </i> pairs with <i>.
    // The result is a plain "<b>" followed by an italic "x</b>".
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].name == t.name) {
            tokens[open.back()].matched = t.matched = true;
            open.pop_back();
        }
    }

    // The bottom entry is the default style. Pushes and pops come from matched pairs only, so it
    // is never popped.
    std::vector<TextStyle> styles{TextStyle{}};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Unmatched tags and empty pairs split text of one style into several tokens; they are
        // joined again here.
        if (!out.empty() && out.back().style == styles.back()) out.back().text.append(piece);
        else out.push_back({std::string(piece), styles.back()});
    };
    for (const Token& t : tokens) {
        if (t.isTag && t.matched) {
            if (t.closing) {
                styles.pop_back();
                continue;
            }
            // Starts from the enclosing style, so an inner tag changes one property and inherits
            // the others.
            TextStyle st = styles.back();
            switch (t.name) {
                case TagName::Color: st.hasColor = true; st.color = t.color; break;
                case TagName::Bold: st.bold = true; break;
                case TagName::Italic: st.italic = true; break;
                case TagName::Size: st.size = t.size; break;
            }
            styles.push_back(st);
            continue;
        }
        append(s.substr(t.begin, t.end - t.begin));
    }
}

// Goes through Parse, so unpaired tags survive as they would be shown: "a<b>b</b><i>" becomes
// "ab<i>".
std::string RichText::Strip(std::string_view text) {
    std::vector<RichTextRun> runs;
    Parse(text, runs);
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

}  // namespace qf
