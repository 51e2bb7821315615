// The event log's line: 20 fields in their order, and the text that may stand in one field.
#include "game/services/StatLine.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

// Counts separators plus one, so empty fields count too, those at the end of the line included.
size_t Fields(const std::string& line) { return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1; }

// Eleven leading fields are followed by nine places for extensions. Three extensions leave six
// empty places: 11 + 3 + 6 = 20. The ninth field is the number of mission records plus one, so 4
// records give 5.
TEST(StatLine, EndGameHasItsTwentyFieldsInOrder) {
    // 4 mission records, 20 diamonds, 500 coins.
    const std::string line = StatLine::Make("EndGame", "1.0.0", "u1", {4, 20, 500}, {"1", "35", "12"});
    EXPECT_EQ(line, "EndGame,1.0.0,1,1,0,0,u1,0,5,20,500,1,35,12,,,,,,");
    EXPECT_EQ(Fields(line), 20u);
}

TEST(StatLine, EventsWithoutExtensionsOrUserStillHaveTwentyFields) {
    EXPECT_EQ(StatLine::Make("Start", "1.0.0", "", {0, 0, 2000}), "Start,1.0.0,1,1,0,0,,0,1,0,2000,,,,,,,,,");
    EXPECT_EQ(Fields(StatLine::Make("Start", "1.0.0", "", {})), 20u);
    // Nine extensions fill every place, so the line ends without a trailing comma.
    const std::string nine = StatLine::Make("X", "v", "u", {}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    EXPECT_EQ(nine, "X,v,1,1,0,0,u,0,1,0,0,1,2,3,4,5,6,7,8,9");
}

// The limit counts bytes, not characters: 64 pass and 65 do not. Control characters are judged by
// code point, so the bytes C2 85 are refused while C2 A0 pass.
TEST(StatLine, TextThatWouldBreakTheLineDoesNotFitInAField) {
    struct Case {
        std::string text;
        bool fits;
        const char* why;
    };
    const Case cases[] = {
        {"8e86d44038bf3ef74a8f11c77c1c9046", true, ""},
        {"", true, ""},
        {"玩家-7", true, ""},
        {std::string(64, 'a'), true, ""},
        {std::string(65, 'a'), false, "65 bytes, more than 64"},
        {"a,b", false, "a comma"},
        {"ab\n", false, "a line break"},
        {"a\rb", false, "a line break"},
        {"a\tb", false, "a control character"},
        {std::string("a\0b", 3), false, "a control character"},
        {"a\x7f", false, "a control character"},
        {"a\xc2\x85", false, "a control character"},  // U+0085, next line
        {"\xc2\xa0", true, ""},                      // U+00A0, no-break space
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(StatLine::FieldFits(c.text, why), c.fits) << c.text;
        // The reason is compared whole, and it must stay empty when the text fits.
        EXPECT_EQ(why, c.why) << c.text;
    }
}

}  // namespace
}  // namespace qf
