/*
 * Picks the data directory by trying the sources in order and returning the first that gives a
 * usable path.
 */
#include "server/ServerDataDirectory.h"

namespace qf::server {

std::string ServerDataDirectory::Resolve(std::string_view explicitPath, const EnvLookup& getEnv) {
    if (!explicitPath.empty()) return std::string(explicitPath);
    const auto env = [&](const char* name) -> std::string {
        // A null from the lookup becomes an empty string, so the tests below treat unset and empty
        // variables alike.
        const char* value = getEnv(name);
        return value ? value : "";
    };
    if (std::string dir = env("QUIVERFALL_SERVER_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/quiverfall-server";
    if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/quiverfall-server";
    return "";
}

}  // namespace qf::server
