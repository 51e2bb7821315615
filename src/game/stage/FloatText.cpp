/*
 * Converts floats and 32-bit integers to and from text with std::to_chars and std::from_chars, so
 * no locale takes part. To write a float, Append asks Round for one more significant digit at a
 * time, tests each try with ReadBack and passes the accepted Decimal to Lay, which picks plain or
 * exponent form. The two parsers accept a text only when the number takes up the whole of it, and
 * answer nothing otherwise.
 */
#include "game/stage/FloatText.h"
#include <charconv>
#include <cmath>
#include <system_error>

namespace qf {
namespace {

// The significant digits of `value` rounded to `digits` and its decimal exponent.
struct Decimal {
    // Digit characters without a point or a terminator; the point belongs after the first one.
    // 1250 is held as "125" with count 3 and exponent 3.
    char digits[12];
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

bool Round(float value, int digits, Decimal& out) {
    char buf[32];
    // The precision counts digits after the point, hence one less than the significant digits.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    if (ec != std::errc()) return false;
    const char* p = buf;
    out.negative = *p == '-';
    if (out.negative) ++p;
    out.count = 0;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') out.digits[out.count++] = *p;
    if (p == end) return false;
    // from_chars refuses a leading plus, so the one in "e+07" is stepped over; a minus is left for
    // it to read.
    auto [ep, eec] = std::from_chars(p + 1 + (p[1] == '+'), end, out.exponent);
    (void)ep;
    if (eec != std::errc()) return false;
    while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
    return true;
}

float ReadBack(const Decimal& d) {
    char buf[32];
    int n = 0;
    if (d.negative) buf[n++] = '-';
    for (int i = 0; i < d.count; ++i) buf[n++] = d.digits[i];
    buf[n++] = 'e';
    // The digits are written as a whole number, so the exponent drops by the digits after the
    // first: 1.25 becomes "125e-2".
    auto [end, ec] = std::to_chars(buf + n, buf + sizeof buf, d.exponent - (d.count - 1));
    (void)ec;
    // Stays 0 when the text cannot be read as a float. Append has dealt with zero before, so such
    // a try never counts as a match.
    float back = 0;
    std::from_chars(buf, end, back);
    return back;
}

// The general layout at 7 digits: plain decimals for exponents from -4 to 6, otherwise
// "d.dddE+XX".
void Lay(std::string& out, const Decimal& d) {
    if (d.negative) out += '-';
    if (d.exponent < -4 || d.exponent >= 7) {
        out += d.digits[0];
        if (d.count > 1) {
            out += '.';
            out.append(d.digits + 1, d.count - 1);
        }
        out += 'E';
        out += d.exponent < 0 ? '-' : '+';
        const int e = d.exponent < 0 ? -d.exponent : d.exponent;
        if (e < 10) out += '0';
        FloatText::Append(out, static_cast<int32_t>(e));
        return;
    }
    if (d.exponent < 0) {
        out += "0.";
        // 0.05 has exponent -2, which gives one zero after the point and then the digit 5.
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out.append(d.digits, d.count);
        return;
    }
    const int whole = d.exponent + 1;
    // Zeros stand in for stripped digits: "15" with exponent 3 gives 1500, while "125" with
    // exponent 1 gives 12 here and ".5" below.
    for (int i = 0; i < whole; ++i) out += i < d.count ? d.digits[i] : '0';
    if (d.count > whole) {
        out += '.';
        out.append(d.digits + whole, d.count - whole);
    }
}

}  // namespace

void FloatText::Append(std::string& out, float value) {
    if (std::isnan(value)) { out += "NaN"; return; }
    if (std::isinf(value)) { out += value < 0 ? "-Infinity" : "Infinity"; return; }
    if (value == 0.0f) { out += '0'; return; }  // also for -0
    Decimal d;
    // 0.1f is accepted at one digit. 16777216 matches at none of the seven, so the last try stays
    // in d and comes out as 1.677722E+07.
    for (int digits = 1; digits <= 7; ++digits) {
        if (!Round(value, digits, d)) return;
        if (ReadBack(d) == value) break;
    }
    Lay(out, d);
}

void FloatText::Append(std::string& out, int32_t value) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

std::string FloatText::Format(float value) {
    std::string out;
    Append(out, value);
    return out;
}

std::optional<float> FloatText::ParseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::string_view body = text.front() == '-' ? text.substr(1) : text;
    // The named values must be taken before the character check, which would refuse their letters.
    if (body == "Infinity") return text.front() == '-' ? -INFINITY : INFINITY;
    if (text == "NaN") return NAN;
    // from_chars would also take "inf" and "nan" spellings and hexadecimal digits: allow only
    // decimal digits, one point and an exponent.
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
    float value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ptr != text.data() + text.size()) return std::nullopt;
    // A number too large for a float, such as 1e50, is consumed whole and shows up only in the
    // error code.
    if (ec != std::errc()) return std::nullopt;
    return value;
}

std::optional<int32_t> FloatText::ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace qf
