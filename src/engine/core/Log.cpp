/*
 * Gives each log line a running index and delivers it to a bounded history, the console, an
 * optional rotating file and the attached sinks. The shared state is one LogState guarded by its
 * mutex. Write does the history, console and file work under that lock, then calls copies of the
 * sinks after releasing it. LogCapture registers itself as such a sink and keeps its lines under a
 * mutex of its own, so they can be read while other threads log.
 */
#include "engine/core/Log.h"
#include "engine/core/RotatingFile.h"
#include <cstdio>
#include <deque>
#include <mutex>

namespace qf {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    bool console = true;
    RotatingFile file;
    uint64_t next = 0;
    std::deque<LogLine> history;
};
LogState& State() {
    static LogState s;
    return s;
}
constexpr size_t kHistory = 4096;
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Sinks are copied under the lock and called after it, because the mutex is not recursive: a
    // sink that logs or removes itself would otherwise deadlock. The price is that a sink may
    // still get a line just after its removal, and that lines from two threads may reach it out of
    // index order.
    std::vector<Sink> sinks;
    LogLine line;
    {
        std::lock_guard lock(s.mutex);
        // Index and history entry are made under the same lock, so the history stays sorted by
        // index.
        line = {s.next++, level, std::string(text)};
        s.history.push_back(line);
        if (s.history.size() > kHistory) s.history.pop_front();
        if (s.console) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
        }
        if (s.file.isOpen()) {
            std::string text = std::string("[") + LevelName(level) + "] ";
            text += line.text;
            text += '\n';
            s.file.Append(text);
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextSinkId, std::move(sink));
    // Ids start at 1 and count up without reusing those of removed sinks, so a stale id removes
    // nothing.
    return s.nextSinkId++;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

bool Log::OpenFile(const std::string& path, uint64_t limitBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.file.Open(path, limitBytes);
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.Close();
}

std::string Log::FilePath() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The file object keeps its path after closing or a failed open, so the open state has to be
    // asked first.
    return s.file.isOpen() ? s.file.path() : "";
}

// Returns lines from the given index on, as far as they are still held. After 5000 lines the
// history holds indexes 904 to 4999, so Since(0) starts at 904.
std::vector<LogLine> Log::Since(uint64_t index) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    for (const LogLine& l : s.history)
        if (l.index >= index) out.push_back(l);
    return out;
}

void Log::ClearHistory() {
    std::lock_guard lock(State().mutex);
    State().history.clear();
}

uint64_t Log::NextIndex() {
    std::lock_guard lock(State().mutex);
    return State().next;
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogLine& l) {
          std::lock_guard lock(mutex_);
          lines_.push_back(l);
      })) {}
// Removing the sink waits for no running call; the log calls sinks outside its own lock, so the
// capture's mutex keeps a late line from racing the destructor's reads.
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
    std::lock_guard lock(mutex_);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// An empty fragment is found in any text, so the call then only asks whether a line of this level
// was captured.
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    std::lock_guard lock(mutex_);
    for (const LogLine& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogLine& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const LogLine& l : lines_) n += l.level == level;
    return n;
}

}  // namespace qf
