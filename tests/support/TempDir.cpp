/*
 * Makes a directory that no other test shares and deletes it at the end of the object's life. The
 * constructor settles the path once, and the other methods resolve their relative names against
 * it.
 */
#include "support/TempDir.h"
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qf::test {

TempDir::TempDir() {
    const char* base = std::getenv("QF_TEST_TMP");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (;;) {
        // The process id separates tests running in parallel, the counter separates directories
        // within one process, and the random part avoids leftovers of an earlier process with the
        // same id.
        fs::path candidate = root / ("qf-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                                     std::to_string(rd() % 100000));
        std::error_code ec;
        // True only when this call made the directory; a name that already exists leads to another
        // try with the next counter value.
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }

std::string TempDir::Write(std::string_view relative, std::string_view text) const {
    const fs::path file = fs::path(path_) / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file.string();
}

std::string TempDir::Read(std::string_view relative) const {
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace qf::test
