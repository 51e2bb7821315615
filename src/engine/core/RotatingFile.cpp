#include "engine/core/RotatingFile.h"
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qf {

bool RotatingFile::Open(const std::string& path, uint64_t limitBytes) {
    Close();
    path_ = path;
    limit_ = limitBytes;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    size_ = ec ? 0 : size;
    if (size_ >= limit_) Rotate();
    return file_ != nullptr;
}

void RotatingFile::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
}

bool RotatingFile::Append(std::string_view text) {
    if (!file_) return false;
    if (size_ > 0 && size_ + text.size() > limit_) Rotate();
    if (!file_) return false;
    const size_t written = std::fwrite(text.data(), 1, text.size(), file_);
    size_ += written;
    return std::fflush(file_) == 0 && written == text.size();
}

void RotatingFile::Rotate() {
    std::fclose(file_);
    // The newest lines stay on disk: the full file becomes the previous one. Should it not move
    // (the folder forbids renaming), it starts again empty, so the limit still holds.
    const bool moved = std::rename(path_.c_str(), PreviousPath(path_).c_str()) == 0;
    file_ = std::fopen(path_.c_str(), moved ? "a" : "w");
    size_ = 0;
}

}  // namespace qf
