#pragma once
// Where the server keeps its default SQLite store: --data-dir, else $QUIVERFALL_SERVER_DATA_DIR,
// else $XDG_DATA_HOME/quiverfall-server (when absolute), else $HOME/.local/share/quiverfall-server.
// Empty variables count as unset.
#include <functional>
#include <string>
#include <string_view>

namespace qf::server {

class ServerDataDirectory {
public:
    using EnvLookup = std::function<const char*(const char* name)>;
    // The directory by the rules above, without touching the disk; empty when nothing gives one.
    static std::string Resolve(std::string_view explicitPath, const EnvLookup& getEnv);
    // The default store file inside `directory`.
    static constexpr const char* kStoreFile = "quiverfall-server.db";
};

}  // namespace qf::server
