#pragma once
// A text file that lines are appended to, kept under a size limit: when the next line would take
// it past the limit, the file becomes <path>.1 (replacing an older one) and a new file starts, so
// the two together hold the newest lines and never more than twice the limit. Every line is
// flushed at once, so a killed process loses none that was written. The owner serialises calls.
//
//     RotatingFile file;
//     file.Open(DataDirectory::File("quiverfall.log"), 1 << 20);
//     file.Append("[info] started\n");
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace qf {

class RotatingFile {
public:
    // The limit of the game's own files (the log, the analytics events).
    static constexpr uint64_t kDefaultLimitBytes = 1 << 20;

    RotatingFile() = default;
    ~RotatingFile() { Close(); }
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Opens `path` for appending (created if missing); false when it cannot be opened. A file
    // already at the limit moves aside first.
    bool Open(const std::string& path, uint64_t limitBytes);
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    // Appends `text` (whole lines) and flushes it; false when it could not be written.
    bool Append(std::string_view text);

    static std::string PreviousPath(const std::string& path) { return path + ".1"; }

private:
    void Rotate();

    FILE* file_ = nullptr;
    std::string path_;
    uint64_t limit_ = 0;
    uint64_t size_ = 0;
};

}  // namespace qf
