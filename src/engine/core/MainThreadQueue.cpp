#include "engine/core/MainThreadQueue.h"
#include "engine/core/FrameSystems.h"

namespace qf {
namespace {
void DrainMainQueue(Scene&) { MainThreadQueue::Main().Drain(); }
}  // namespace

QF_FRAME_SYSTEM(FramePhase::EarlyUpdate, 0, "main-thread queue", DrainMainQueue);

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
    if (draining_) return 0;  // a completion that drains would otherwise re-enter its own batch
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running_.swap(pending_);
    }
    draining_ = true;
    size_t count = running_.size();
    for (auto& fn : running_) fn();
    running_.clear();
    draining_ = false;
    return count;
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
    }
    // Destroyed outside the lock: a dropped completion's captures may post or log.
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace qf

