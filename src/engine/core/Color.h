/*
 * Holds a colour as four plain floats, with compile-time constants for common values and
 * conversion to and from hex text.
 */
#pragma once
// RGBA colour with float channels in [0, 1].
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

struct Color {
    // A default-constructed colour is opaque white; Clear() gives transparent black.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    // Stores the channels as given, without clamping, so the caller keeps the range.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex() const;
    static Color Lerp(const Color& a, const Color& b, float t);

    // Compares floats exactly: 0.5 and 128/255 (about 0.502) differ.
    bool operator==(const Color&) const = default;
};

}  // namespace qf
