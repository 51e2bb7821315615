#pragma once
// The operator's "report" command: the daily report of one UTC day, as text or JSON.
#include "server/ServerCommandLine.h"
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace qf::server {

class Store;

class ReportCommand {
public:
    // Returns the exit code: 0 printed, 2 a bad --date.
    static int Run(const ServerOptions& options, Store& store, std::ostream& out, std::ostream& err);
    // Milliseconds since 1970 at the start of the UTC day "YYYY-MM-DD"; nullopt for anything else.
    static std::optional<int64_t> DayStartMs(const std::string& day);
    // Today's UTC day as "YYYY-MM-DD".
    static std::string Today();
};

}  // namespace qf::server
