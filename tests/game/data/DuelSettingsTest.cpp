// The duel's settings file and field: the installed values, a player's file over them key by key,
// and bad files and values reported and left out.
#include "engine/core/Log.h"
#include "game/data/DuelSettings.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Both readers fill the same object, each its own part: the JSON file the stake and the AI, the
// text file the field. The last argument is false, so a missing file would count as an error.
TEST(DuelSettings, TheInstalledFilesGiveTheStakeTheAIAndTheField) {
    DuelSettings installed;
    ASSERT_TRUE(DuelSettings::ReadFile(std::string(QF_ASSETS_DIR) + "/data/duel.json", installed, false));
    ASSERT_TRUE(DuelSettings::ReadField(std::string(QF_ASSETS_DIR) + "/data/duel_field.txt", installed, false));
    EXPECT_EQ(installed.entryEnergy, 1);
    EXPECT_EQ(installed.arrows, 5);
    EXPECT_EQ(installed.aiName, "Robin");
    EXPECT_EQ(installed.ai.Ratio, 40);
    EXPECT_EQ(installed.ai.PauseMin, 5);
    EXPECT_EQ(installed.ai.PauseMax, 8);
    ASSERT_TRUE(installed.field);
    EXPECT_FALSE(installed.field->TargetContect.empty());
}

struct BadCase {
    const char* json;
    const char* error;  // a fragment of the error line
};

// Each bad value keeps the value it would have replaced; the good keys of the same file are read.
TEST(DuelSettings, BadValuesAreReportedAndKeepTheValueBefore) {
    // Every case pairs a bad key with a good one. The two pauses of 6 are refused together, since
    // the maximum must lie above the minimum and not equal it; an unknown key such as stake is an
    // error too.
    const BadCase cases[] = {
        {R"({"arrows": 0, "winCoins": 50})", "\"arrows\" must be from 1 to 99"},
        {R"({"entryEnergy": -1, "winCoins": 50})", "\"entryEnergy\" must be 0 or more"},
        {R"({"aiRatio": 101, "winCoins": 50})", "\"aiRatio\" must be from 0 to 100"},
        {R"({"aiName": "", "winCoins": 50})", "\"aiName\" must be a name"},
        {R"({"aiPauseMin": 6, "aiPauseMax": 6, "winCoins": 50})", "\"aiPauseMax\" must be greater than \"aiPauseMin\""},
        {R"({"arrows": "five", "winCoins": 50})", "arrows"},
        {R"({"stake": 3, "winCoins": 50})", "stake"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        // A new folder and log for this case, so an error line from an earlier one cannot pass the
        // check.
        TempDir dir;
        LogCapture log;
        DuelSettings settings;
        EXPECT_FALSE(DuelSettings::ReadFile(dir.Write("duel.json", c.json), settings, false));
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
        // Compared with a fresh object, not with numbers, so the test stays right when a default
        // changes.
        const DuelSettings defaults;
        EXPECT_EQ(settings.arrows, defaults.arrows);
        EXPECT_EQ(settings.entryEnergy, defaults.entryEnergy);
        EXPECT_EQ(settings.ai.Ratio, defaults.ai.Ratio);
        EXPECT_EQ(settings.aiName, defaults.aiName);
        EXPECT_EQ(settings.ai.PauseMin, defaults.ai.PauseMin);
        EXPECT_EQ(settings.ai.PauseMax, defaults.ai.PauseMax);
    }
}

// The last argument excuses an absent file and nothing else: the cut-off JSON and the bad stage
// line are read with true and still fail with an error line.
TEST(DuelSettings, AMissingOrBrokenFileIsReportedUnlessItMayBeAbsent) {
    TempDir dir;
    DuelSettings settings;
    {
        LogCapture log;
        EXPECT_TRUE(DuelSettings::ReadFile(dir / "duel.json", settings, true));
        EXPECT_FALSE(log.Contains("duel settings", LogLevel::Error));
    }
    {
        LogCapture log;
        EXPECT_FALSE(DuelSettings::ReadFile(dir / "duel.json", settings, false));
        EXPECT_TRUE(log.Contains("is missing", LogLevel::Error));
    }
    {
        LogCapture log;
        EXPECT_FALSE(DuelSettings::ReadFile(dir.Write("duel.json", "{\"arrows\": "), settings, true));
        EXPECT_TRUE(log.Contains("duel settings", LogLevel::Error));
    }
    {
        LogCapture log;
        EXPECT_FALSE(DuelSettings::ReadField(dir.Write("duel_field.txt", "not a stage line"), settings, true));
        EXPECT_TRUE(log.Contains("is not a stage line", LogLevel::Error));
        EXPECT_FALSE(settings.field);
    }
    // The same object went through all four reads, and the broken file even named arrows, yet its
    // value is still the default.
    EXPECT_EQ(settings.arrows, DuelSettings().arrows);
}

}  // namespace
}  // namespace qf::test
