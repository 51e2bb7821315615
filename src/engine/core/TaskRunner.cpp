/*
 * Runs queued jobs on worker threads and posts their completions to a main-thread queue. Enqueue
 * adds a job to a deque under the mutex and wakes one worker; WorkerLoop takes it out and runs it
 * with the lock released. Shutdown sets two flags: stopping_, guarded by the mutex, ends the
 * workers, while the atomic stopped_ holds back completions and is what stopToken shares.
 */
#include "engine/core/TaskRunner.h"
#include "engine/core/Log.h"
#include <exception>
#include <string>

namespace qf {

TaskRunner::TaskRunner(int workerCount, MainThreadQueue& completions) : completions_(completions) {
    if (workerCount < 1) workerCount = 1;
    workers_.reserve(static_cast<size_t>(workerCount));
    for (int i = 0; i < workerCount; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

TaskRunner::~TaskRunner() { Shutdown(); }

void TaskRunner::RunDetached(std::function<void()> work) { Enqueue(std::move(work)); }

void TaskRunner::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    Log::Warning("TaskRunner: a background task was started after shutdown and is dropped");
}

void TaskRunner::Complete(std::function<void()> fn) {
    // The lambda keeps its own reference to the flag, since the queue may run it after this runner
    // is gone.
    completions_.Post([stopped = stopped_, fn = std::move(fn)]() mutable {
        if (!stopped->load()) fn();
    });
}

void TaskRunner::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue, so a stop wins over jobs still waiting.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // An exception leaving a thread's function would terminate the process; caught here, the
        // worker goes on to its next job.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("TaskRunner: a background task failed: ") + e.what());
        } catch (...) {
            Log::Error("TaskRunner: a background task failed with an unknown exception");
        }
    }
}

void TaskRunner::Shutdown() {
    // Swapped-out jobs are destroyed when this function returns, with the mutex released, so a
    // destructor among their captures can take it without deadlock.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        stopped_->store(true);
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
}

bool TaskRunner::isShutDown() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

namespace {
std::unique_ptr<TaskRunner>& SharedSlot() {
    static std::unique_ptr<TaskRunner> runner;
    return runner;
}
}  // namespace

TaskRunner& TaskRunner::Shared() {
    // The queue and the log are made first so that, as statics, they outlive the runner's
    // workers if the process exits without ShutdownShared.
    MainThreadQueue& queue = MainThreadQueue::Main();
    Log::NextIndex();
    std::unique_ptr<TaskRunner>& slot = SharedSlot();
    if (!slot) slot = std::make_unique<TaskRunner>(kDefaultWorkers, queue);
    return *slot;
}

void TaskRunner::ShutdownShared() { SharedSlot().reset(); }

}  // namespace qf
