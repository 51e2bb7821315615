#pragma once
// The operator's "adconf" command: set, print, list and delete the ad configuration per app
// version. What "get" prints is exactly what the game receives for that version.
#include "server/ServerCommandLine.h"
#include <iosfwd>

namespace qf::server {

class Store;

class AdConfCommand {
public:
    // Returns the exit code: 0 done, 1 nothing found (get, delete) or the store failed.
    static int Run(const ServerOptions& options, Store& store, std::ostream& out, std::ostream& err);
};

}  // namespace qf::server
