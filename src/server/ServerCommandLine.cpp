/*
 * Turns the program's arguments into a ServerOptions or an error text. Parse first sorts them into
 * plain words and options with their values, lets TakeCommand read the command from the words, and
 * only then applies the options in the order given, because the command decides which of them are
 * allowed. The kOptions table drives both this and the option list in Usage. After a failure the
 * result may be half filled in, so a caller uses it only when Parse returns true.
 */
#include "server/ServerCommandLine.h"
#include "server/AdConf.h"
#include "server/AdConfEndpoint.h"
#include "server/ListenAddress.h"
#include <charconv>
#include <cmath>
#include <sstream>

namespace qf::server {
namespace {

using Command = ServerOptions::Command;
using Apply = bool (*)(ServerOptions& o, const std::string& value, std::string& error);

// Which commands take an option.
enum Scope : unsigned { kServe = 1, kAdConf = 2, kReport = 4, kAll = 7 };

// One row of the option table. `scope` is a set of Scope bits; `apply` checks the value and stores
// it, or returns false with the error text set.
struct Option {
    const char* name;
    const char* argument;  // nullptr: a flag
    unsigned scope;
    const char* help;
    Apply apply;
};

// The whole text must be the number: from_chars skips no spaces and stops at the first character
// that does not fit, so "12x" ends before `end` and fails. `out` may have been set even then, so
// it counts only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        // A value such as "2.5s" is refused because stod stops after 3 of its 4 characters. The
        // isfinite test matters for "nan", which would pass both comparisons.
        if (used != text.size() || !std::isfinite(v) || v <= 0 || v > 3600) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

bool Positive(const std::string& v, int max, int& out) { return ParseNumber(v, out) && out >= 1 && out <= max; }

// Where an entry says `return e = ..., false`, the comma operator sets the error and then returns
// false. A flag returns the true it has just stored, which also means accepted. A repeated option
// is applied again, so its last value stays.
const Option kOptions[] = {
    {"--listen", "HOST:PORT", kServe, "address to serve on (default 127.0.0.1:8740; port 0 picks a free one)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         const auto address = ListenAddress::Parse(v, e);
         if (!address) return false;
         o.listenHost = address->host;
         o.listenPort = address->port;
         return true;
     }},
    {"--store", "URL", kAll, "sqlite:PATH or postgresql://USER@HOST:PORT/DB (default $QUIVERFALL_SERVER_STORE, else "
                             "sqlite:DATA_DIR/quiverfall-server.db)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--store needs a URL", false;
         o.store = v;
         return true;
     }},
    {"--data-dir", "DIR", kAll, "the data directory (default $QUIVERFALL_SERVER_DATA_DIR, else "
                                "$XDG_DATA_HOME/quiverfall-server, else ~/.local/share/quiverfall-server)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--data-dir needs a directory", false;
         o.dataDir = v;
         return true;
     }},
    {"--tls-cert", "FILE", kServe, "serve HTTPS with this certificate chain (PEM; needs --tls-key)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--tls-cert needs a file", false;
         o.tlsCert = v;
         return true;
     }},
    {"--tls-key", "FILE", kServe, "the private key of --tls-cert (PEM)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--tls-key needs a file", false;
         o.tlsKey = v;
         return true;
     }},
    {"--max-body", "BYTES", kServe, "largest request body accepted (default 65536)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         size_t bytes = 0;
         // The bounds are inclusive, and 64u << 20 is 64 * 1048576 = 67108864. The unsigned type
         // makes ParseNumber refuse a minus sign.
         if (!ParseNumber(v, bytes) || bytes < 64 || bytes > (64u << 20))
             return e = "--max-body needs a number of bytes from 64 to 67108864, not '" + v + "'", false;
         o.maxBodyBytes = bytes;
         return true;
     }},
    {"--read-timeout", "SECONDS", kServe, "longest silence while a request arrives (default 5)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (!ParseSeconds(v, o.readTimeoutSeconds))
             return e = "--read-timeout needs seconds above 0 and at most 3600, not '" + v + "'", false;
         return true;
     }},
    {"--request-timeout", "SECONDS", kServe, "a request body must arrive within this (default 10)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (!ParseSeconds(v, o.requestTimeoutSeconds))
             return e = "--request-timeout needs seconds above 0 and at most 3600, not '" + v + "'", false;
         return true;
     }},
    {"--threads", "N", kServe, "requests served at once, one per open connection (default 64)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (!Positive(v, 4096, o.threads)) return e = "--threads needs a number from 1 to 4096, not '" + v + "'", false;
         return true;
     }},
    {"--store-connections", "N", kServe, "database connections at most (default 8)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (!Positive(v, 1024, o.storeConnections))
             return e = "--store-connections needs a number from 1 to 1024, not '" + v + "'", false;
         return true;
     }},
    {"--quiet", nullptr, kServe, "log only requests that fail (and the server's own events)",
     [](ServerOptions& o, const std::string&, std::string&) { return o.quiet = true; }},
    {"--date", "YYYY-MM-DD", kReport, "the day of the report (UTC; default today)",
     [](ServerOptions& o, const std::string& v, std::string& e) {
         if (v.empty()) return e = "--date needs a day, e.g. 2026-12-22", false;
         o.date = v;
         return true;
     }},
    {"--json", nullptr, kReport, "print the report as JSON",
     [](ServerOptions& o, const std::string&, std::string&) { return o.json = true; }},
};

// Gives the bits to test an option's scope against: --store has 7, and 7 & 1 lets it through for
// serve, while --date has 4, and 4 & 2 = 0 refuses it for adconf.
unsigned ScopeOf(Command c) {
    switch (c) {
        case Command::Serve: return kServe;
        case Command::Report: return kReport;
        case Command::Help: return kAll;
        default: return kAdConf;
    }
}

// Used in error messages. The adconf actions share one name, and Help never gets here because
// Parse returns as soon as it sees it.
const char* NameOf(Command c) {
    switch (c) {
        case Command::Serve: return "serve";
        case Command::Report: return "report";
        default: return "adconf";
    }
}

// Reads the command and its arguments from the words that are not options. No words at all means
// serve, so the program can be started with options alone. For adconf set it also collects the
// pairs; the keys are checked here, but the values are taken as they are.
bool TakeCommand(std::vector<std::string>& words, ServerOptions& out, std::string& error) {
    if (words.empty() || words[0] == "serve") {
        if (!words.empty()) words.erase(words.begin());
        out.command = Command::Serve;
        if (!words.empty()) return error = "unexpected argument '" + words[0] + "'", false;
        return true;
    }
    if (words[0] == "report") {
        out.command = Command::Report;
        if (words.size() > 1) return error = "unexpected argument '" + words[1] + "'", false;
        return true;
    }
    if (words[0] != "adconf") return error = "unknown command '" + words[0] + "' (serve, adconf or report)", false;
    if (words.size() < 2) return error = "adconf needs set, get, list or delete", false;
    const std::string& action = words[1];
    // The count includes "adconf" and the action: `adconf list` has 2 words, `adconf get 1.4` has
    // 3. For set, 3 is only the least, as pairs may follow.
    const size_t wanted = action == "list" ? 2 : 3;
    if (action == "set") out.command = Command::AdConfSet;
    else if (action == "get") out.command = Command::AdConfGet;
    else if (action == "list") out.command = Command::AdConfList;
    else if (action == "delete") out.command = Command::AdConfDelete;
    else return error = "unknown adconf action '" + action + "' (set, get, list or delete)", false;
    if (action != "set" && words.size() != wanted)
        return error = "adconf " + action + (wanted == 3 ? " needs one VERSION" : " takes no argument"), false;
    if (action == "set" && words.size() < 3) return error = "adconf set needs a VERSION", false;
    if (wanted == 3) {
        out.version = words[2];
        if (out.version.empty() || out.version.size() > AdConfEndpoint::kMaxVersionLength)
            return error = "the VERSION must have 1 to " + std::to_string(AdConfEndpoint::kMaxVersionLength) +
                           " characters",
                   false;
    }
    for (size_t i = 3; action == "set" && i < words.size(); ++i) {
        // The split is at the first '=', so "KEY=a=b" gives the value "a=b". Without an '=' substr
        // takes the whole word as the key, and the npos test refuses it even if that key exists.
        const size_t eq = words[i].find('=');
        const std::string key = words[i].substr(0, eq);
        if (eq == std::string::npos || !AdConf::KeyIndex(key)) {
            std::string keys;
            for (const char* k : AdConf::kKeys) keys += std::string(keys.empty() ? "" : ", ") + k;
            return error = "adconf set takes KEY=VALUE with KEY one of " + keys + ", not '" + words[i] + "'", false;
        }
        for (const auto& [seen, value] : out.adConfValues)
            if (seen == key) return error = "adconf set names " + key + " twice", false;
        out.adConfValues.emplace_back(key, words[i].substr(eq + 1));
    }
    return true;
}

}  // namespace

bool ServerCommandLine::Parse(const std::vector<std::string>& args, ServerOptions& out, std::string& error) {
    out = ServerOptions{};
    std::vector<std::string> words;
    std::vector<std::pair<const Option*, std::string>> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help wins over whatever follows it. Options are not applied yet, so `out` keeps its
        // defaults apart from the command.
        if (a == "--help" || a == "-h") {
            out.command = Command::Help;
            return true;
        }
        // A single dash does not make an option: "-x" lands among the words and is left to
        // TakeCommand.
        if (a.rfind("--", 0) != 0) {
            words.push_back(a);
            continue;
        }
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (a == o.name) option = &o;
        if (!option) return error = "unknown option '" + a + "'", false;
        std::string value;
        if (option->argument) {
            if (i + 1 >= args.size()) return error = std::string(option->name) + " needs " + option->argument, false;
            // The next argument is the value even when it begins with dashes, and the loop skips
            // over it.
            value = args[++i];
        }
        given.emplace_back(option, value);
    }
    // The command may stand after its options: in `--date 2026-12-22 report` the word "report"
    // must be known before the scope of --date can be judged.
    if (!TakeCommand(words, out, error)) return false;
    for (const auto& [option, value] : given) {
        if (!(option->scope & ScopeOf(out.command)))
            return error = std::string(option->name) + " is not an option of '" + NameOf(out.command) + "'", false;
        if (!option->apply(out, value, error)) return false;
    }
    // Both empty or both set passes; one alone makes the two sides differ.
    if (out.tlsCert.empty() != out.tlsKey.empty()) return error = "--tls-cert and --tls-key go together", false;
    return true;
}

std::string ServerCommandLine::Usage() {
    std::ostringstream out;
    // The adconf keys are literal text here, while the error in TakeCommand lists AdConf::kKeys,
    // so a new key has to be added to this text by hand.
    out << "usage:\n"
           "  quiverfall-server [serve] [options]                 run the server\n"
           "  quiverfall-server adconf set VERSION KEY=VALUE...   set an app version's ad configuration\n"
           "  quiverfall-server adconf get VERSION                print it\n"
           "  quiverfall-server adconf list                       print every version's\n"
           "  quiverfall-server adconf delete VERSION             remove it\n"
           "  quiverfall-server report [--date YYYY-MM-DD] [--json]   the daily report\n"
           "  (adconf KEY: bannerAd, screenAd, arenaActiveLevel, arenaTime, aiRevive)\n"
           "options:\n";
    for (const Option& o : kOptions) {
        std::string left = std::string("  ") + o.name + (o.argument ? std::string(" ") + o.argument : "");
        // Shorter entries are padded to 30 characters so that the help texts line up; a longer one
        // only pushes its own help to the right.
        if (left.size() < 30) left.resize(30, ' ');
        out << left << " " << o.help << "\n";
    }
    out << "  --help                         this text\n";
    return out.str();
}

}  // namespace qf::server
