#pragma once
// Just enough UTF-8 for text layout and input fields. Broken sequences read as U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

namespace qf {

class Utf8 {
public:
    static constexpr uint32_t kReplacement = 0xFFFD;
    // Reads the code point at `i` and moves `i` past it; false at the end.
    static bool Next(std::string_view s, size_t& i, uint32_t& codepoint);
    static void Append(std::string& out, uint32_t codepoint);
    static size_t Length(std::string_view s);
    // Byte offset of the start of the last code point (s.size() when empty).
    static size_t LastStart(std::string_view s);
    // CJK ideographs, kana, hangul and full-width forms: a line may break before and after them.
    static bool IsWide(uint32_t codepoint);
};

}  // namespace qf
