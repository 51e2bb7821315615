// What the field codecs refuse: numbers that do not fit the field's type, and enum values that
// name none of the enumeration's members. A refused value leaves the field as it was.
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf::test {
namespace {

// The gap before Roof gives values such as 3 and 179 that lie between the members yet name none of
// them.
enum class Shelf { Low = 0, Middle = 1, Top = 2, Roof = 180 };
// The 64-bit underlying type checks that named values are also enforced when the enum is wider
// than int.
enum class Wide : int64_t { Small = 1, Big = 255 };

// Every default is nonzero, so a refused read that wrote a zero or a cut-off number would show.
struct Fields {
    float f = 1.5f;
    double d = 2.5;
    int i = 3;
    Vector3 v{1, 2, 3};
    Color c = Color::White();
    Shelf shelf = Shelf::Middle;
    Wide wide = Wide::Small;
    void Reflect(FieldVisitor& visitor) {
        visitor.Field("f", f);
        visitor.Field("d", d);
        visitor.Field("i", i);
        visitor.Field("v", v);
        visitor.Field("c", c);
        visitor.Field("shelf", shelf);
        visitor.Field("wide", wide);
    }
};

// Reads one field from `json`; the error, or "" when the read went through.
std::string ReadInto(Fields& fields, const Json& json) {
    NullFieldContext ctx;
    FieldVisitor reader = FieldVisitor::Reader(json, ctx);
    fields.Reflect(reader);
    // Reports only the first error, and asks ok() before front() because the list is empty after a
    // good read. The reader has no root name here, hence paths that begin with "/".
    return reader.ok() ? "" : reader.errors().front();
}

TEST(FieldLimits, NumbersThatDoNotFitTheirTypeAreRefused) {
    // The largest float is about 3.4028e38, so 1e39 and -3.5e38 do not fit. 4294967296 is 2^32 and
    // would become 0 if cut to 32 bits; 18446744073709551615 is 2^64 - 1 and does not even fit a
    // signed 64-bit integer.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"f": 1e39})", "/f: number out of range"},
        {R"({"f": -3.5e38})", "/f: number out of range"},
        {R"({"v": [0, 1e300, 0]})", "/v: number out of range"},
        {R"({"v": {"z": -1e39}})", "/v: number out of range"},
        {R"({"c": [1e40, 0, 0, 1]})", "/c: number out of range"},
        {R"({"i": 4294967296})", "/i: integer out of range"},
        {R"({"i": 18446744073709551615})", "/i: integer out of range"},
    };
    for (const auto& [text, error] : refused) {
        Fields fields;
        EXPECT_EQ(ReadInto(fields, Json::parse(text)), error) << text;
        EXPECT_EQ(fields.f, 1.5f);
        EXPECT_EQ(fields.v, Vector3(1, 2, 3));
        EXPECT_EQ(fields.i, 3);
    }
    // The accepted side of the limits: 3.4e38 lies just below the float maximum, and 1e300,
    // refused above inside a vector, is fine for a double.
    Fields fields;
    EXPECT_EQ(ReadInto(fields, Json::parse(R"({"f": 3.4e38, "d": 1e300, "v": [-1e38, 0, 2]})")), "");
    EXPECT_EQ(fields.f, 3.4e38f);
    EXPECT_EQ(fields.d, 1e300);
    EXPECT_EQ(fields.v, Vector3(-1e38f, 0, 2));
}

TEST(FieldLimits, AnEnumReadsOnlyItsNamedValues) {
    // 4294967298 is 2^32 + 2, which cut to 32 bits would pass for Top, so the check must come
    // before narrowing. 2^64 - 1 fails earlier, as an integer out of range, and gets the other
    // message.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shelf": 3})", "/shelf: enum value 3 is none of its type's values"},
        {R"({"shelf": -1})", "/shelf: enum value -1 is none of its type's values"},
        {R"({"shelf": 4294967298})", "/shelf: enum value 4294967298 is none of its type's values"},
        {R"({"shelf": 18446744073709551615})", "/shelf: integer out of range"},
        {R"({"wide": 256})", "/wide: enum value 256 is none of its type's values"},
        {R"({"shelf": 2})", ""},
        {R"({"shelf": 180})", ""},
        {R"({"wide": 255})", ""},
    };
    for (const auto& [text, error] : cases) {
        Fields fields;
        EXPECT_EQ(ReadInto(fields, Json::parse(text)), error) << text;
        // Skipped for accepted input, where shelf may rightly have changed.
        if (!std::string(error).empty()) {
            EXPECT_EQ(fields.shelf, Shelf::Middle) << text;
        }
    }
    // The named-value test works at compile time, so a mistake in it stops the build.
    static_assert(IsNamedEnumValue<Shelf>(180) && !IsNamedEnumValue<Shelf>(179) && !IsNamedEnumValue<Shelf>(256));
}

}  // namespace
}  // namespace qf::test
