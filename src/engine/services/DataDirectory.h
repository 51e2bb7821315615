#pragma once
// Where the player's files live (the preference database, the log). In order of precedence:
// the directory given on the command line (--data-dir), $QUIVERFALL_DATA_DIR,
// $XDG_DATA_HOME/quiverfall, $HOME/.local/share/quiverfall. Empty variables count as unset, and
// so does a relative XDG_DATA_HOME (the XDG rules ignore it). The directory is created on first use.
//
//   DataDirectory::Set(args.dataDir);                     // at start-up, when given
//   std::string db = DataDirectory::File("prefs.db");
#include <functional>
#include <string>
#include <string_view>

namespace qf {

class DataDirectory {
public:
    // Uses `path` (made absolute) from now on and creates it. False, with an error line, when it
    // cannot be created; the path is used anyway, and what is stored there falls back as it can.
    static bool Set(const std::string& path);
    // The directory, resolved from the environment on first use unless Set was called.
    static const std::string& Path();
    // Path() + "/" + name.
    static std::string File(const std::string& name);
    // Forgets the resolved directory, so the next Path() resolves again (tests).
    static void Reset();

    // The rules above without touching the disk: `explicitPath` wins when not empty, `getEnv`
    // returns a variable's value or null. Empty when nothing gives a directory.
    using EnvLookup = std::function<const char*(const char* name)>;
    static std::string Resolve(std::string_view explicitPath, const EnvLookup& getEnv);
};

}  // namespace qf
