#pragma once
// Everything the server keeps: users and their logins, event lines, ad configurations. The
// request handlers keep nothing between requests; all state lives here, in SQLite or PostgreSQL
// (the same tables in both), so several servers can share one PostgreSQL database.
//
// Every method may be called from any thread at once and throws StoreError when the database
// fails; a failed write leaves nothing half written.
#include "server/AdConf.h"
#include "server/DailyReport.h"
#include "server/EventLine.h"
#include "server/StoreUrl.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qf::server {

class ConnectionPool;

class Store {
public:
    // Opens the store with up to `connections` connections and creates or checks its tables.
    static std::unique_ptr<Store> Open(const StoreUrl& url, size_t connections);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The store's URL with the password hidden.
    const std::string& description() const { return description_; }
    // Runs a trivial query; throws when the database cannot answer.
    void Ping();

    // Adds a new user with its first login. False (nothing stored) when the ID is taken.
    bool Register(const std::string& uid, const std::string& sync, int64_t nowMs);
    // Records a login with a fresh sync token. False (nothing stored) for an unknown user ID.
    bool Login(const std::string& uid, const std::string& sync, int64_t nowMs);
    void AddEvent(const EventLine& line, int64_t receivedMs);

    std::optional<AdConf> FindAdConf(const std::string& version);
    // Replaces the configuration of `version` (keys not set become absent).
    void SetAdConf(const std::string& version, const AdConf& conf, int64_t nowMs);
    // False when the version had no configuration.
    bool DeleteAdConf(const std::string& version);
    std::vector<std::pair<std::string, AdConf>> ListAdConf();

    // The report of the time span [startMs, endMs) named `day`.
    DailyReport Report(const std::string& day, int64_t startMs, int64_t endMs);

    // Waits for the connections in use, then closes every connection. Later calls throw.
    void Close();

private:
    Store(std::unique_ptr<ConnectionPool> pool, std::string description);
    void CreateTables();

    std::unique_ptr<ConnectionPool> pool_;
    std::string description_;
};

}  // namespace qf::server
