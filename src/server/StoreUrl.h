#pragma once
// Where the server keeps its data: "sqlite:PATH" (a file, created when missing) or a PostgreSQL
// connection URL "postgresql://USER@HOST:PORT/DB?..." ("postgres://" too), handed to libpq as
// given.
#include <optional>
#include <string>

namespace qf::server {

struct StoreUrl {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    std::string sqlitePath;  // Sqlite: the file
    std::string url;         // the whole URL as given

    // Nullopt with `error` set for anything else.
    static std::optional<StoreUrl> Parse(const std::string& text, std::string& error);
    // The URL with any password replaced by "***", for log lines.
    std::string Redacted() const;
};

}  // namespace qf::server
