#pragma once
// Background work on a small pool of worker threads, with the result handed back to the main
// thread through a MainThreadQueue (the game's is drained once per frame):
//
//   TaskRunner::Shared().Run(
//       [] { return LoadSomethingSlow(); },            // on a worker
//       [](Result r) { Show(r); });                    // on the main thread, a later frame
//
// Run returns at once; the main thread never waits on a worker. The work touches only what it
// owns (its captures); everything shared is done in the completion. Work must not throw: an
// exception is caught, logged as an error, and that task's completion is not run.
//
// Shutdown (also done by the destructor): no new work is taken, queued work that has not started
// is dropped, running work is asked to stop (stopToken()) and joined, and no completion of this
// runner runs afterwards, even one already waiting in the queue.
#include "engine/core/MainThreadQueue.h"
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace qf {

class TaskRunner {
public:
    static constexpr int kDefaultWorkers = 4;

    explicit TaskRunner(int workerCount = kDefaultWorkers, MainThreadQueue& completions = MainThreadQueue::Main());
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // `work()` on a worker, then `onMainThread(result)` (or `onMainThread()` for void work) when
    // the completion queue is drained.
    template <class Work, class Done>
    void Run(Work work, Done onMainThread);
    // Work with nothing to report back.
    void RunDetached(std::function<void()> work);

    void Shutdown();
    bool isShutDown() const;
    // True once Shutdown has begun; long work (a network transfer) polls it to end early.
    std::shared_ptr<const std::atomic<bool>> stopToken() const { return stopped_; }
    int workerCount() const { return static_cast<int>(workers_.size()); }

    // The process-wide runner, completing on MainThreadQueue::Main(); made on first use.
    static TaskRunner& Shared();
    // Shuts the process-wide runner down and discards it (the game calls this before exit).
    static void ShutdownShared();

private:
    void Enqueue(std::function<void()> job);
    // Posts `fn` to the completion queue, guarded so that it does not run after Shutdown.
    void Complete(std::function<void()> fn);
    void WorkerLoop();

    MainThreadQueue& completions_;
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

template <class Work, class Done>
void TaskRunner::Run(Work work, Done onMainThread) {
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        Enqueue([this, work = std::move(work), done = std::move(onMainThread)]() mutable {
            work();
            Complete(std::move(done));
        });
    } else {
        Enqueue([this, work = std::move(work), done = std::move(onMainThread)]() mutable {
            // Shared, so that a move-only result still fits in a copyable std::function.
            auto result = std::make_shared<Result>(work());
            Complete([done = std::move(done), result]() mutable { done(std::move(*result)); });
        });
    }
}

}  // namespace qf
