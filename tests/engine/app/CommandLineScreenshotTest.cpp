// The program's --screenshot option.
#include "app/CommandLine.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(CommandLineScreenshot, TakesAFileWithFramesOrAlone) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--scene", "Demo", "--frames", "30", "--screenshot", "demo.png"}, o, error)) << error;
    EXPECT_EQ(o.screenshot, "demo.png");
    EXPECT_EQ(o.frames, 30);
    // The same `o` is filled again without being cleared by the test, so the checks after this
    // also prove that nothing carries over: the 30 frames read above must be gone once a line
    // without --frames is parsed.
    ASSERT_TRUE(CommandLine::Parse({"--screenshot=a.png"}, o, error)) << error;
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_FALSE(o.frames);
    ASSERT_TRUE(CommandLine::Parse(std::vector<std::string>{}, o, error));
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_NE(CommandLine::Usage().find("--screenshot FILE"), std::string::npos);
}

TEST(CommandLineScreenshot, RefusesWhatCannotWork) {
    struct Case {
        std::vector<std::string> args;
        // A fragment that has to occur somewhere in the message, not the whole text.
        const char* error;
    };
    for (const Case& c : {Case{{"--screenshot"}, "--screenshot needs FILE"},
                          Case{{"--screenshot", ""}, "--screenshot needs a file name"},
                          Case{{"--driver", "--screenshot", "a.png"}, "the driver has its \"screenshot\" command"},
                          Case{{"--frames", "0", "--screenshot", "a.png"}, "at least one frame"}}) {
        LaunchOptions o;
        std::string error;
        // The word count tells the cases apart in a failure, as the four lines hold 1, 2, 3 and 4
        // words in turn.
        EXPECT_FALSE(CommandLine::Parse(c.args, o, error)) << c.args.size();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qf::test
