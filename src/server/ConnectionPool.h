#pragma once
// Database connections shared by the request threads. A thread leases one for the length of one
// request; connections are opened when first needed, up to a limit, and a lost one is dropped
// and replaced by a fresh one on a later lease.
#include "server/SqlConnection.h"
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qf::server {

class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;

    // `open` makes a connection (throwing StoreError when it cannot); at most `limit` are open.
    // A lease waits up to `waitLimit` for a free connection.
    ConnectionPool(Opener open, size_t limit, std::chrono::milliseconds waitLimit);
    ~ConnectionPool();

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection);
        ~Lease();
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Throws StoreError when no connection came free in time, when a new one cannot be opened,
    // or after Close().
    Lease Acquire();
    // Waits for the leased connections to come back (up to the wait limit), then closes all.
    void Close();

private:
    void Return(std::unique_ptr<SqlConnection> connection);

    Opener open_;
    size_t limit_;
    std::chrono::milliseconds waitLimit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    size_t open_count_ = 0;  // idle and leased
    bool closed_ = false;
};

}  // namespace qf::server
