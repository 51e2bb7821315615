#include "engine/core/Log.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(Log, ChineseTextReachesSinksByteForByte) {
    const std::string text = "关卡数据错误：找不到第 12 关";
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
    const uint64_t from = Log::NextIndex();
    Log::Info("第一");
    Log::Info("second");
    const std::vector<LogLine> lines = Log::Since(from);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(from, lines[0].index);
    EXPECT_EQ("第一", lines[0].text);
    EXPECT_EQ(from + 1, lines[1].index);
}

TEST(Log, ARemovedSinkGetsNothingMore) {
    int calls = 0;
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
    EXPECT_EQ("[error] 靶子 \"Target\" 缺少\n", dir.Read("core_log_test.txt"));
}

TEST(Log, AFileThatCannotBeOpenedIsReported) {
    EXPECT_FALSE(Log::OpenFile("/nonexistent-dir/for/sure/log.txt"));
    Log::CloseFile();
}

}  // namespace
}  // namespace qf
