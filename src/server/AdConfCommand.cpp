/*
 * Carries out one adconf subcommand on the store, printing results to out and failures to err, and
 * turns the outcome into the exit code.
 */
#include "server/AdConfCommand.h"
#include "server/ServerClock.h"
#include "server/Store.h"
#include <ostream>

namespace qf::server {

int AdConfCommand::Run(const ServerOptions& options, Store& store, std::ostream& out, std::ostream& err) {
    using Command = ServerOptions::Command;
    switch (options.command) {
        case Command::AdConfSet: {
            AdConf conf;
            // Each key must already be one of AdConf::kKeys, because the index is used without a
            // check. The stored settings are not read first, so those left out of the command are
            // passed on as absent.
            for (const auto& [key, value] : options.adConfValues) conf.values[*AdConf::KeyIndex(key)] = value;
            store.SetAdConf(options.version, conf, ServerClock::NowMs());
            out << options.version << " " << conf.ToJson() << "\n";
            return 0;
        }
        case Command::AdConfGet: {
            // Uses the same lookup and ToJson as AdConfEndpoint, which keeps the two outputs
            // alike.
            const auto conf = store.FindAdConf(options.version);
            if (!conf) {
                err << "no ad configuration for version " << options.version << " (the game receives {})\n";
                return 1;
            }
            out << conf->ToJson() << "\n";
            return 0;
        }
        // An empty list prints nothing and still counts as done.
        case Command::AdConfList:
            for (const auto& [version, conf] : store.ListAdConf()) out << version << " " << conf.ToJson() << "\n";
            return 0;
        case Command::AdConfDelete:
            if (!store.DeleteAdConf(options.version)) {
                err << "no ad configuration for version " << options.version << "\n";
                return 1;
            }
            out << "deleted the ad configuration of version " << options.version << "\n";
            return 0;
        default:
            err << "not an adconf command\n";
            return 1;
    }
}

}  // namespace qf::server
