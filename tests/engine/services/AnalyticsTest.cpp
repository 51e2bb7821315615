/*
 * Runs the JSON-lines analytics back end against real files and reads them back with a JSON
 * parser. The tests that read files pin the clock, log through a scoped writer, and parse only
 * after that writer is gone, so they compare what reached the disk. Between them they cover
 * appending by two successive writers, rotation at the size limit, a folder that cannot be
 * written, and logging with no back end set.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/AnalyticsJsonLines.h"
#include "support/GameDataWorld.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qf {
namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    // The parser throws on a torn or blank line, so a damaged file fails the test. A missing file
    // just gives no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsJsonLines, AppendsOneLinePerEventAcrossSessions) {
    const std::string dir = MakeTestDirectory(CurrentTestName());
    Clock::Set(DateTime::FromParts(2026, 5, 1, 9, 30, 0));
    {
        AnalyticsJsonLines analytics(dir);
        analytics.LogEvent(Analytics::kEventAppOpen);
        analytics.LogEvent("StageBegin", Analytics::kParameterLevel, 7);
    }
    {
        AnalyticsJsonLines analytics(dir);
        // The quotes and the line break must be escaped inside the JSON string. A raw break would
        // split the record in two and make the parse fail.
        analytics.LogEvent("名字 \"quoted\"\n");
    }
    // The clock is shared by the whole process, so it is released before the first ASSERT, which
    // could return early and leave it pinned for later tests.
    Clock::Release();
    const auto lines = ReadLines(dir + "/analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing the whole object also proves that an event without a parameter gets no "params"
    // key.
    EXPECT_EQ(lines[0], (nlohmann::json{{"time", "2026-05-01 09:30:00"}, {"event", "app_open"}}));
    EXPECT_EQ(lines[1]["event"], "StageBegin");
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"level", 7}}));
    EXPECT_EQ(lines[2]["event"], "名字 \"quoted\"\n");
}

// The events file is capped at 1 MB like the log, keeping the previous megabyte as analytics.jsonl.1.
TEST(AnalyticsJsonLines, TheFileStaysUnderItsLimitKeepingOnePreviousFile) {
    const std::string dir = MakeTestDirectory(CurrentTestName());
    const std::string path = dir + "/analytics.jsonl";
    Clock::Set(DateTime::FromParts(2026, 5, 1, 9, 30, 0));
    constexpr int kEvents = 40000;  // about 3 MB
    {
        AnalyticsJsonLines analytics(dir);
        for (int i = 0; i < kEvents; ++i) analytics.LogEvent("StageBegin", Analytics::kParameterLevel, i);
    }
    Clock::Release();
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LE(std::filesystem::file_size(path), RotatingFile::kDefaultLimitBytes);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), RotatingFile::kDefaultLimitBytes);
    std::vector<nlohmann::json> lines = ReadLines(path + ".1");
    const std::vector<nlohmann::json> current = ReadLines(path);
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_GT(lines.size(), 10000u);
    EXPECT_EQ(lines.back()["params"]["level"], kEvents - 1);
    // With the older file first, the levels must rise by exactly one, also across the seam between
    // the two files. The first level is not checked, since the oldest events are gone.
    for (size_t k = 1; k < lines.size(); ++k)
        ASSERT_EQ(lines[k]["params"]["level"].get<int>(), lines[k - 1]["params"]["level"].get<int>() + 1);
}

TEST(AnalyticsJsonLines, AnUnwritableFolderDropsEventsWithOneErrorLine) {
    LogCapture log;
    AnalyticsJsonLines analytics("/nonexistent-folder/for-sure");
    analytics.LogEvent("a");
    analytics.LogEvent("b");
    // Two events are dropped but only one error is logged, so a bad folder cannot flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Analytics, CurrentIsNeverEmpty) {
    Analytics::SetCurrent(nullptr);
    Analytics::Current().LogEvent("x");  // captured in memory until a back end is installed
}

}  // namespace
}  // namespace qf
