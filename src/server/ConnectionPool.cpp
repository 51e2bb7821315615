/*
 * Lends out connections and takes them back. Acquire hands over an idle connection or opens one,
 * and the Lease's destructor gives it back through Return. The mutex guards idle_, open_count_ and
 * closed_. A lease keeps a plain pointer to its pool, so it must not outlive it.
 */
#include "server/ConnectionPool.h"
#include "server/StoreError.h"

namespace qf::server {

ConnectionPool::ConnectionPool(Opener open, size_t limit, std::chrono::milliseconds waitLimit)
    : open_(std::move(open)), limit_(limit == 0 ? 1 : limit), waitLimit_(waitLimit) {}

ConnectionPool::~ConnectionPool() { Close(); }

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
    : pool_(&pool), connection_(std::move(connection)) {}

// The move empties `other`, so its destructor returns nothing and the connection comes back once.
ConnectionPool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), connection_(std::move(other.connection_)) {}

ConnectionPool::Lease::~Lease() {
    if (connection_) pool_->Return(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    // closed_ is part of the condition so that Close() ends a wait at once.
    const auto ready = [&] { return closed_ || !idle_.empty() || open_count_ < limit_; };
    if (!changed_.wait_for(lock, waitLimit_, ready))
        throw StoreError("no store connection came free within " + std::to_string(waitLimit_.count()) + " ms");
    if (closed_) throw StoreError("the store is closed");
    if (!idle_.empty()) {
        std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // Opening may take a while (a network round trip); others keep leasing meanwhile.
    ++open_count_;
    lock.unlock();
    try {
        return Lease(*this, open_());
    } catch (...) {
        // The slot was counted before opening; unless it is given back, each failure would lower
        // the limit for good.
        lock.lock();
        --open_count_;
        changed_.notify_one();
        throw;
    }
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || !connection->Usable()) {
        connection.reset();
        --open_count_;
    } else {
        idle_.push_back(std::move(connection));
    }
    // One connection came free (or may be opened): one waiter can go on. Before Close() only
    // leases wait; after it, only Close() does.
    changed_.notify_one();
}

void ConnectionPool::Close() {
    std::unique_lock<std::mutex> lock(mutex_);
    closed_ = true;
    // Leased connections stay counted: with 5 open and 3 idle, the wait below is for 2.
    open_count_ -= idle_.size();
    idle_.clear();
    changed_.notify_all();
    changed_.wait_for(lock, waitLimit_, [&] { return open_count_ == 0; });
}

}  // namespace qf::server
