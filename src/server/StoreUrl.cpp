/*
 * Tells the two kinds of store apart by the prefix of the text alone, and masks passwords before a
 * URL is shown. Parse keeps the whole text in url for either kind, and Redacted works on a copy of
 * that field. Parse itself uses Redacted when it quotes a text it rejects.
 */
#include "server/StoreUrl.h"

namespace qf::server {
namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::optional<StoreUrl> StoreUrl::Parse(const std::string& text, std::string& error) {
    StoreUrl store;
    store.url = text;
    if (StartsWith(text, "sqlite:")) {
        store.kind = Kind::Sqlite;
        store.sqlitePath = text.substr(7);
        if (store.sqlitePath.empty()) {
            error = "the store URL 'sqlite:' needs a file path, e.g. sqlite:/var/lib/quiverfall/server.db";
            return std::nullopt;
        }
        return store;
    }
    if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) {
        store.kind = Kind::Postgres;
        return store;
    }
    error = "unknown store URL '" + StoreUrl{Kind::Postgres, "", text}.Redacted() +
            "': use sqlite:PATH or postgresql://USER@HOST:PORT/DATABASE";
    return std::nullopt;
}

std::string StoreUrl::Redacted() const {
    std::string out = url;
    // user:password@ in the authority part.
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t authorityStart = scheme + 3;
        const size_t authorityEnd = out.find_first_of("/?", authorityStart);
        // The last @ before the path or query counts, so u:a@b@host becomes u:***@host.
        const size_t at = out.rfind('@', authorityEnd == std::string::npos ? out.size() : authorityEnd);
        if (at != std::string::npos && at >= authorityStart) {
            const size_t colon = out.find(':', authorityStart);
            // A first colon after the @ belongs to the port: u@host:5432 stays unchanged.
            if (colon != std::string::npos && colon < at) out.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // password=... among the parameters.
    for (size_t key = out.find("password="); key != std::string::npos; key = out.find("password=", key + 1)) {
        // 9 is the length of "password=", which also matches at the end of a longer key.
        const size_t valueStart = key + 9;
        const size_t valueEnd = out.find('&', valueStart);
        out.replace(valueStart, (valueEnd == std::string::npos ? out.size() : valueEnd) - valueStart, "***");
    }
    return out;
}

}  // namespace qf::server
