#pragma once
// A fresh directory for one test, removed with everything in it when the helper goes out of scope.
// It lives under $QF_TEST_TMP (set by CTest to build/test-tmp) or the system's temp folder.
#include <string>
#include <string_view>

namespace qf::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative
    std::string operator/(std::string_view relative) const;
    // Writes a file below the directory, creating the folders on the way; returns its full path.
    std::string Write(std::string_view relative, std::string_view text) const;
    std::string Read(std::string_view relative) const;

private:
    std::string path_;
};

}  // namespace qf::test
