/*
 * Checks what the static Log delivers to its outputs: captures, added sinks, the indexed history
 * and the log file. Text has to arrive as the same UTF-8 bytes everywhere, and line indices keep
 * rising even when the history is cleared. The file tests open a log in a temporary directory,
 * write, close it and then read the bytes back, including what rotation into a ".1" file leaves
 * behind.
 */
#include "engine/core/Log.h"
#include "engine/core/RotatingFile.h"
#include "support/TempDir.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(Log, ChineseTextReachesSinksByteForByte) {
    const std::string text = "关卡数据错误：找不到第 12 关";
    // Created before the first log call, since it has to exist when a line is written to hold it.
    LogCapture capture;
    Log::Error(text);
    Log::Warning("弓");
    ASSERT_EQ(2u, capture.lines().size());
    EXPECT_EQ(text, capture.lines()[0].text);
    EXPECT_EQ(LogLevel::Error, capture.lines()[0].level);
    EXPECT_TRUE(capture.Contains("找不到", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("找不到", LogLevel::Info));
    EXPECT_EQ(1u, capture.Count(LogLevel::Warning));
}

TEST(Log, HistoryKeepsLinesInOrderWithIndices) {
    // Log is shared by the whole process, so the starting index is read rather than assumed to be
    // 0.
    const uint64_t from = Log::NextIndex();
    Log::Info("第一");
    Log::Info("second");
    const std::vector<LogLine> lines = Log::Since(from);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(from, lines[0].index);
    EXPECT_EQ("第一", lines[0].text);
    EXPECT_EQ(from + 1, lines[1].index);
}

TEST(Log, AClearedHistoryHoldsOnlyLaterLinesAndIndexesGoOn) {
    Log::Info("before");
    const uint64_t next = Log::NextIndex();
    Log::ClearHistory();
    // Since(0) asks for everything still held, so an empty result means the history itself is
    // gone; the counter is not reset with it.
    EXPECT_TRUE(Log::Since(0).empty());
    EXPECT_EQ(next, Log::NextIndex());
    Log::Info("after");
    const std::vector<LogLine> lines = Log::Since(0);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(next, lines[0].index);
    EXPECT_EQ("after", lines[0].text);
}

TEST(Log, ARemovedSinkGetsNothingMore) {
    int calls = 0;
    // The sink captures a local by reference, so it has to be removed before the test returns.
    const int id = Log::AddSink([&](const LogLine&) { ++calls; });
    Log::Info("one");
    Log::RemoveSink(id);
    Log::Info("two");
    EXPECT_EQ(1, calls);
}

TEST(Log, TheLogFileHoldsTheSameUtf8Bytes) {
    test::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir / "core_log_test.txt"));
    Log::Error("靶子 \"Target\" 缺少");
    Log::CloseFile();
    // The file line is the level in brackets, the text with its quotes unescaped, and one newline.
    EXPECT_EQ("[error] 靶子 \"Target\" 缺少\n", dir.Read("core_log_test.txt"));
}

// 14 MB of log after 649 playthroughs: the file is capped at 1 MB, with the previous megabyte
// kept beside it, and no line is split between the two.
TEST(Log, TheLogFileStaysUnderItsLimitKeepingOnePreviousFile) {
    test::TempDir dir;
    const std::string path = dir / "quiverfall.log";
    Log::SetConsoleEnabled(false);
    ASSERT_TRUE(Log::OpenFile(path));
    EXPECT_EQ(Log::FilePath(), path);
    const std::string filler(90, 'x');
    constexpr int kLines = 40000;  // about 4 MB
    for (int i = 0; i < kLines; ++i) Log::Info("line " + std::to_string(i) + " " + filler);
    Log::CloseFile();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(Log::FilePath(), "");

    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LE(std::filesystem::file_size(path), RotatingFile::kDefaultLimitBytes);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), RotatingFile::kDefaultLimitBytes);
    // A line takes at most 109 bytes: 7 for "[info] ", 5 for "line ", up to 5 digits, a space, 90
    // filler and a newline. The file is moved aside only when the next line would not fit, so it
    // ends well within 200 bytes of the limit.
    EXPECT_GT(std::filesystem::file_size(path + ".1"), RotatingFile::kDefaultLimitBytes - 200);
    // The newest lines, whole and in order: the previous file ends where the current one starts.
    std::vector<int> numbers;
    // The older file is read first so that the numbers come out in the order written.
    for (const std::string& name : {path + ".1", path}) {
        std::ifstream in(name);
        for (std::string line; std::getline(in, line);) {
            ASSERT_EQ(line.rfind("[info] line ", 0), 0u) << line;
            ASSERT_EQ(line.substr(line.size() - filler.size()), filler) << line;
            // "[info] line " is 12 characters long, so the number starts at offset 12, and stoi
            // stops at the space after it.
            numbers.push_back(std::stoi(line.substr(12)));
        }
    }
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), kLines - 1);
    // Steps of exactly one, also across the two files, rule out lost, repeated and reordered lines
    // at the rotation.
    for (size_t k = 1; k < numbers.size(); ++k) ASSERT_EQ(numbers[k], numbers[k - 1] + 1);
    EXPECT_GT(numbers.size(), 9000u);  // at least the previous file's megabyte
}

TEST(Log, AFileAlreadyOverItsLimitMovesAsideWhenOpened) {
    test::TempDir dir;
    const std::string path = dir / "quiverfall.log";
    dir.Write("quiverfall.log", std::string(2000, 'o') + "\n");
    dir.Write("quiverfall.log.1", "the oldest\n");
    // The existing 2001 bytes exceed the limit of 1000, so opening moves them to ".1", replacing
    // the older file there, and the new log starts empty.
    ASSERT_TRUE(Log::OpenFile(path, 1000));
    Log::Error("new");
    Log::CloseFile();
    EXPECT_EQ(dir.Read("quiverfall.log"), "[error] new\n");
    EXPECT_EQ(dir.Read("quiverfall.log.1"), std::string(2000, 'o') + "\n");
}

TEST(Log, AFileThatCannotBeOpenedIsReported) {
    // A failed open is reported through the return value; CloseFile is then called with no file
    // open.
    EXPECT_FALSE(Log::OpenFile("/nonexistent-dir/for/sure/log.txt"));
    Log::CloseFile();
}

}  // namespace
}  // namespace qf
