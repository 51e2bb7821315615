#pragma once
// The console log. Lines go to every attached sink: the console (stderr), a file in the data
// directory, and capture sinks that tests and the driver read. Texts are UTF-8.
#include "engine/core/RotatingFile.h"
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    uint64_t index;  // counts from 0 over the process
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);
    // Appends every line to this file (created if missing); false if it cannot be opened. When
    // the file would grow beyond `limitBytes`, it becomes <path>.1 (replacing an older one) and a
    // new file starts, so the log takes at most twice the limit on disk.
    static bool OpenFile(const std::string& path, uint64_t limitBytes = RotatingFile::kDefaultLimitBytes);
    static void CloseFile();
    // The file the log goes to; "" when it goes to none.
    static std::string FilePath();

    // The most recent lines (a bounded history kept for the driver's "log" command).
    static std::vector<LogLine> Since(uint64_t index);
    // Forgets the history (the line indexes keep counting); for runs that start over in one process.
    static void ClearHistory();
    static uint64_t NextIndex();
    static const char* LevelName(LogLevel level);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // A copy: lines may arrive from worker threads while a test reads.
    std::vector<LogLine> lines() const;
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace qf
