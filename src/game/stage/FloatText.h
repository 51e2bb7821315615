#pragma once
// Numbers as the stage texts spell them (placement strings, motion programs, editor fields):
// floats in their shortest general decimal form with at most 7 significant digits and "." as the
// decimal point ("30", "0.5", "-1.25", "1E-05"), integers in plain decimal. Independent of the
// process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

class FloatText {
public:
    // The shortest form (1 to 7 significant digits) that reads back as `value`; otherwise the
    // value rounded to 7 digits. Exponent forms where the general format asks for them
    // ("1E-05", "1.5E+07"); "NaN", "Infinity", "-Infinity" for the special values.
    static std::string Format(float value);
    static void Append(std::string& out, float value);
    static void Append(std::string& out, int32_t value);

    // A whole text as a float: optional sign, digits with an optional "." part, an optional
    // exponent ("e" or "E"). Nothing else may surround it.
    static std::optional<float> ParseFloat(std::string_view text);
    // A whole text as a 32-bit signed decimal integer with an optional sign.
    static std::optional<int32_t> ParseInt(std::string_view text);
};

}  // namespace qf
