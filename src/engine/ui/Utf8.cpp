/*
 * Converts between UTF-8 bytes and code points. Next is the decoder and Length counts by calling
 * it; Append is the encoder, and both turn surrogates and values above 0x10FFFF into kReplacement.
 * LastStart looks only at byte patterns, without decoding.
 */
#include "engine/ui/Utf8.h"

namespace qf {

// Moves i by at least one byte whenever it returns true, so loops over it end. Bytes C3 A9 give 3,
// then 3 << 6 | 0x29 = 0xE9.
bool Utf8::Next(std::string_view s, size_t& i, uint32_t& cp) {
    if (i >= s.size()) return false;
    const auto b0 = static_cast<uint8_t>(s[i]);
    int extra = 0;
    uint32_t min = 0;
    if (b0 < 0x80) { cp = b0; ++i; return true; }
    if ((b0 & 0xE0) == 0xC0) { cp = b0 & 0x1F; extra = 1; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { cp = b0 & 0x0F; extra = 2; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { cp = b0 & 0x07; extra = 3; min = 0x10000; }
    else { cp = kReplacement; ++i; return true; }
    size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size() || (static_cast<uint8_t>(s[j]) & 0xC0) != 0x80) {
            cp = kReplacement;
            // Stops on the byte that broke the sequence so it is read next as a start: E4 41
            // yields U+FFFD, then 'A'.
            i = j;
            return true;
        }
        cp = (cp << 6) | (static_cast<uint8_t>(s[j]) & 0x3F);
    }
    i = j;
    // min rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    return true;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Utf8::Length(std::string_view s) {
    size_t n = 0, i = 0;
    uint32_t cp;
    while (Next(s, i, cp)) ++n;
    return n;
}

// For the bytes 61 C3 A9 it steps back from 2 to 1.
size_t Utf8::LastStart(std::string_view s) {
    if (s.empty()) return 0;
    size_t i = s.size() - 1;
    // Step back over at most three continuation bytes.
    for (int k = 0; k < 3 && i > 0 && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80; ++k) --i;
    return i;
}

// Full-width U+FF21 is wide; half-width U+FF71 is not.
bool Utf8::IsWide(uint32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x2FFFD);
}

}  // namespace qf
