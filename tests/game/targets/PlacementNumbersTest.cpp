/*
 * Pins down the text form of numbers in placement data. Fixed cases give the exact characters
 * Format writes, a round trip sends values through Format and ParseFloat within a small error, and
 * further lists show which spellings the two parsers take or refuse. Refused text comes back as an
 * empty optional.
 */
#include "game/stage/FloatText.h"
#include <cmath>
#include <gtest/gtest.h>

namespace qf {
namespace {

struct FormatCase {
    float value;
    const char* text;
};

// Format keeps seven significant digits and goes over to an exponent at 1e7 and below 0.0001. So
// 1234567 stays plain, 12345678 becomes 1.234568E+07, and minus zero loses its sign.
TEST(PlacementNumbers, FloatsTakeTheirShortestGeneralForm) {
    const FormatCase cases[] = {
        {30.0f, "30"},          {0.5f, "0.5"},           {-1.25f, "-1.25"},     {1.0f, "1"},
        {0.1f, "0.1"},          {84.7f, "84.7"},         {0.35f, "0.35"},       {0.0f, "0"},
        {-0.0f, "0"},           {1e-5f, "1E-05"},        {0.0001f, "0.0001"},   {1.5e-5f, "1.5E-05"},
        {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {1e7f, "1E+07"},
        {3.14159265f, "3.141593"}, {-2.5e-7f, "-2.5E-07"}, {100.0f, "100"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FloatText::Format(c.value), c.text) << c.value;
}

TEST(PlacementNumbers, WrittenFloatsReadBackToSevenDigits) {
    for (float v : {0.1f, 1.0f / 3.0f, -84.7f, 1e-5f, 123.456f, 6.8f, 1e20f, -3.0e-12f, 0.2f + 0.1f}) {
        auto back = FloatText::ParseFloat(FloatText::Format(v));
        ASSERT_TRUE(back.has_value()) << v;
        // Rounding to seven digits costs at most 5e-7 of the value, so 1e-6 leaves room for it.
        EXPECT_NEAR(*back, v, std::abs(v) * 1e-6f) << v;
    }
}

TEST(PlacementNumbers, ReadsDecimalAndExponentForms) {
    const std::pair<const char*, float> cases[] = {
        {"30", 30.0f}, {"-1.25", -1.25f}, {"1E-05", 1e-5f}, {"1e-05", 1e-5f}, {"2.5E+3", 2500.0f},
        {".5", 0.5f},  {"+7", 7.0f},      {"-0", 0.0f},     {"5.", 5.0f},
    };
    for (const auto& [text, value] : cases) {
        auto v = FloatText::ParseFloat(text);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_FLOAT_EQ(*v, value) << text;
    }
    // The short lower-case forms "inf" and "nan" are refused in the next test.
    EXPECT_TRUE(std::isinf(*FloatText::ParseFloat("-Infinity")));
    EXPECT_TRUE(std::isnan(*FloatText::ParseFloat("NaN")));
}

TEST(PlacementNumbers, RejectsWhatIsNotANumber) {
    for (const char* text : {"", "-", "+", "1,5", "1.5x", " 1", "1 ", "inf", "nan", "0x10", "1e", "--1", "++1", "abc"})
        EXPECT_FALSE(FloatText::ParseFloat(text).has_value()) << '"' << text << '"';
    // The two long numbers lie one past either end of the int32 range; the ends themselves are
    // accepted below.
    for (const char* text : {"", "1.0", "1e3", " 3", "3 ", "2147483648", "-2147483649", "x"})
        EXPECT_FALSE(FloatText::ParseInt(text).has_value()) << '"' << text << '"';
}

TEST(PlacementNumbers, IntegersAreDecimalWithAnOptionalSign) {
    EXPECT_EQ(FloatText::ParseInt("10"), 10);
    EXPECT_EQ(FloatText::ParseInt("-3"), -3);
    EXPECT_EQ(FloatText::ParseInt("+4"), 4);
    EXPECT_EQ(FloatText::ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(FloatText::ParseInt("-2147483648"), INT32_MIN);
    std::string out;
    FloatText::Append(out, int32_t{-12});
    EXPECT_EQ(out, "-12");
}

}  // namespace
}  // namespace qf
