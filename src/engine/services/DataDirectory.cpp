/*
 * Chooses the data directory and remembers it for the process. Path() resolves it on the first
 * call through Resolve, makes it absolute and creates it, while Set() puts a given path in the
 * same slot; later calls return the stored value until Set() or Reset() changes it.
 */
#include "engine/services/DataDirectory.h"
#include "engine/core/Log.h"
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace qf {
namespace {

namespace fs = std::filesystem;

std::optional<std::string>& Resolved() {
    static std::optional<std::string> path;
    return path;
}

// Building a string_view from a null pointer is undefined, so an unset variable becomes an empty
// view.
std::string_view NonEmpty(const char* value) { return value ? std::string_view(value) : std::string_view(); }

// Fixes a relative path to the working directory of this moment, so a later change of directory
// does not move the data.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

bool Create(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // An existing directory is no error.
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("DataDirectory: cannot create " + path + ": " + (ec ? ec.message() : "not a directory"));
        return false;
    }
    return true;
}

}  // namespace

std::string DataDirectory::Resolve(std::string_view explicitPath, const EnvLookup& getEnv) {
    if (!explicitPath.empty()) return std::string(explicitPath);
    if (std::string_view dir = NonEmpty(getEnv("QUIVERFALL_DATA_DIR")); !dir.empty()) return std::string(dir);
    if (std::string_view xdg = NonEmpty(getEnv("XDG_DATA_HOME")); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "quiverfall").string();
    if (std::string_view home = NonEmpty(getEnv("HOME")); !home.empty())
        return (fs::path(home) / ".local" / "share" / "quiverfall").string();
    return "";
}

bool DataDirectory::Set(const std::string& path) {
    Resolved() = Absolute(path);
    return Create(*Resolved());
}

const std::string& DataDirectory::Path() {
    std::optional<std::string>& resolved = Resolved();
    if (!resolved) {
        std::string path = Resolve("", [](const char* name) { return std::getenv(name); });
        if (path.empty()) {
            path = "quiverfall-data";
            Log::Error("DataDirectory: neither QUIVERFALL_DATA_DIR, XDG_DATA_HOME nor HOME is set; using ./" + path);
        }
        // Stored before Create, so a failed creation is not tried again by later calls.
        resolved = Absolute(path);
        Create(*resolved);
    }
    return *resolved;
}

// `name` must be relative: joining an absolute path would replace the directory.
std::string DataDirectory::File(const std::string& name) { return (fs::path(Path()) / name).string(); }

void DataDirectory::Reset() { Resolved().reset(); }

}  // namespace qf
