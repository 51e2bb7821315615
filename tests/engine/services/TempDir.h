/*
 * Makes a uniquely named directory on construction and deletes it with its contents on
 * destruction. The root comes from the QF_TEST_TMP environment variable, or from the system's
 * temporary directory when that is unset or empty. Copying is forbidden, since two owners would
 * delete the same directory.
 */
#pragma once
// A fresh directory for one test, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace qf::test {

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("QF_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "platform-XXXXXX").string();
        // mkdtemp replaces the X's in place. On failure path_ stays empty, which the destructor
        // checks before removing anything.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

}  // namespace qf::test
