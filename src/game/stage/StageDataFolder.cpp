/*
 * Reads and writes stage files as whole texts, without looking into the stage line they hold. The
 * folder reader gathers the base names, sorts them by number and loads each through the
 * single-file reader. Writing goes through a temporary file beside the target, which is renamed
 * over it only after the stream has reported success.
 */
#include "game/stage/StageDataFolder.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qf {
namespace fs = std::filesystem;
namespace {

// Binary mode keeps the line ends as stored. An empty file gives an empty string, not nothing.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Stage numbers sort numerically; anything else after them.
bool StageNameLess(const std::string& a, const std::string& b) {
    long long na = 0, nb = 0;
    const auto ra = std::from_chars(a.data(), a.data() + a.size(), na);
    const auto rb = std::from_chars(b.data(), b.data() + b.size(), nb);
    const bool aNum = ra.ec == std::errc() && ra.ptr == a.data() + a.size();
    const bool bNum = rb.ec == std::errc() && rb.ptr == b.data() + b.size();
    // A name counts as a number only if all of it parses, so "12a" sorts behind every number.
    if (aNum != bNum) return aNum;
    // 9 comes before 10 here, where a text comparison would reverse them. Equal numbers such as
    // "07" and "7" fall through to the text comparison, which keeps the order definite.
    if (aNum && na != nb) return na < nb;
    return a < b;
}

}  // namespace

std::optional<StageDataFile> ReadStageDataFile(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name + ".txt";
    std::error_code ec;
    // A file that does not exist is an ordinary answer and is not logged; only a failed read is.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto text = ReadWhole(path);
    if (!text) {
        Log::Error(path + ": cannot be read");
        return std::nullopt;
    }
    return StageDataFile{name, path, std::move(*text)};
}

bool WriteStageDataFile(const std::string& folder, const std::string& name, const std::string& line,
                        std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + " (" + ec.message() + ")";
        return false;
    }
    const std::string path = folder + "/" + name + ".txt";
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            out << line << '\n';
            // Pushes the buffered text out now, so that a full disk shows in the stream state
            // tested next.
            out.flush();
        }
        if (!out) {
            error = "cannot write " + temporary;
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now; Windows will not rename a file that is still
    // open for writing.
    fs::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the clean-up, because remove overwrites ec.
        error = "cannot replace " + path + " (" + ec.message() + ")";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

std::vector<StageDataFile> ReadStageDataFolder(const std::string& folder) {
    std::vector<StageDataFile> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Log::Error("stage files: cannot open the folder " + folder + " (" + ec.message() + ")");
        return files;
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : it) {
        // A leftover "7.txt.tmp" has the extension ".tmp" and is passed over.
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".txt") continue;
        names.push_back(entry.path().stem().string());
    }
    // A directory iterator gives no promised order, so the names are sorted before loading.
    std::sort(names.begin(), names.end(), StageNameLess);
    for (const std::string& name : names)
        if (auto file = ReadStageDataFile(folder, name)) files.push_back(std::move(*file));
    return files;
}

}  // namespace qf
