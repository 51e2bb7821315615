/*
 * Checks how the words of a command line become a LaunchOptions, and what message comes back when
 * they are refused. Each parsing test hands Parse the words without the program name, an options
 * object to fill and a string for the error, then reads the results. Refused lines sit in one
 * table behind a parameterised test, so covering another refusal takes just a new row. The usage
 * text is compared with a separate list of spellings, which has to be extended by hand when an
 * option is added.
 */
#include "app/CommandLine.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(CommandLine, DefaultsWithoutOptions) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(std::vector<std::string>{}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.driver);
    EXPECT_EQ(o.width, 768);
    EXPECT_EQ(o.height, 1366);
    EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
    EXPECT_EQ(o.scene, "Loading");
    // Width and height hold usable numbers either way, so this flag is what tells a requested size
    // from the default one.
    EXPECT_FALSE(o.sized) << "the window keeps its default size";
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.frames);
    EXPECT_TRUE(o.dataDir.empty());
}

TEST(CommandLine, ReadsEveryOption) {
    LaunchOptions o;
    std::string error;
    // Mixes both spellings on purpose: --size=1080x1920 carries its value in the same word, while
    // the others take theirs from the next word.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/q", "--seed", "42", "--size=1080x1920", "--frames",
                                    "10", "--dt", "0.05", "--scene", "GameScene"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_TRUE(o.sized);
    EXPECT_EQ(o.frames, 10);
    EXPECT_FLOAT_EQ(o.dt, 0.05f);
    EXPECT_EQ(o.scene, "GameScene");
}

struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

// Adds nothing to the gtest base; it gives TEST_P a suite name and fixes BadLine as the type that
// GetParam returns.
class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, AreReportedClearly) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, o, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The "-3" row shows that a word starting with a dash is still read as the value of --seed and
// refused as a number. "nan" has its own row because NaN compares false with everything, so a
// plain "dt <= 0" test would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadLine{{"--fast"}, "unknown option '--fast'"}, BadLine{{"headless"}, "unknown option 'headless'"},
                      BadLine{{"--seed"}, "--seed needs N"}, BadLine{{"--seed", "-3"}, "--seed needs a whole number"},
                      BadLine{{"--size", "768"}, "--size needs WIDTHxHEIGHT"},
                      BadLine{{"--size", "0x10"}, "--size needs WIDTHxHEIGHT"},
                      BadLine{{"--frames", "ten"}, "--frames needs a whole number"},
                      BadLine{{"--dt", "0"}, "--dt needs seconds above 0"},
                      BadLine{{"--dt", "nan"}, "--dt needs seconds above 0"},
                      BadLine{{"--headless=yes"}, "--headless takes no value"},
                      BadLine{{"--data-dir", ""}, "--data-dir needs a directory"},
                      BadLine{{"--driver", "--frames", "3"}, "--frames has no effect with --driver"},
                      BadLine{{"--autoplay", "--driver"}, "--autoplay and --driver cannot be combined"},
                      BadLine{{"--stages", "3"}, "--stages has an effect only with --autoplay"},
                      BadLine{{"--autoplay", "--stages", "0"}, "--stages needs a whole number from 1"}));

TEST(CommandLine, AutoplayPlaysEveryStageUnlessShortened) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--autoplay"}, o, error)) << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_FALSE(o.stages);
    // Parsed into the same object as before: stages goes from unset, meaning no limit was asked
    // for, to 4.
    ASSERT_TRUE(CommandLine::Parse({"--autoplay", "--stages=4"}, o, error)) << error;
    EXPECT_EQ(o.stages, 4);
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = CommandLine::Usage();
    // Options with a value are searched together with their placeholder, so renaming DIR or N in
    // the usage text fails here too.
    for (const char* option : {"--headless", "--driver", "--data-dir DIR", "--seed N", "--size WxH", "--frames N",
                               "--dt S", "--scene NAME", "--autoplay", "--stages N", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace qf::test
