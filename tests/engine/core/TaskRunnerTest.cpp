// Background work and its completions on the main thread.
#include "support/WaitFor.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskRunner.h"
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qf {
namespace {

using test::WaitFor;

TEST(MainThreadQueue, RunsPostedWorkInOrderOnlyWhenDrained) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.Pending(), 3u);
    // Drain returns how many callbacks it ran; posting alone runs nothing.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int depth = 0;
    // Named through a std::function so the lambda can post a copy of itself. Each run queues
    // another, which would never end if Drain also took work posted while it runs.
    std::function<void()> again = [&] {
        ++depth;
        queue.Post(again);
        queue.Drain();  // re-entering does nothing
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(depth, 1);
    // The copy posted during the drain is still waiting, and Clear then drops it without running
    // it, so depth stays at 1.
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(depth, 1);
}

TEST(MainThreadQueue, TheGameQueueIsDrainedAtTheStartOfTheFrame) {
    bool ran = false;
    MainThreadQueue::Main().Post([&] { ran = true; });
    Scene scene("frame");
    // Running another phase leaves the queue alone; EarlyUpdate is the one that drains it.
    FrameSystems::Run(FramePhase::FixedUpdate, scene);
    EXPECT_FALSE(ran);
    FrameSystems::Run(FramePhase::EarlyUpdate, scene);
    EXPECT_TRUE(ran);
}

class TaskRunnerTest : public ::testing::Test {
protected:
    // Declared before the runner, so it is destroyed after it: workers post their completions here
    // and must not outlive the queue.
    MainThreadQueue queue;
    std::unique_ptr<TaskRunner> runner = std::make_unique<TaskRunner>(2, queue);
};

TEST_F(TaskRunnerTest, WorkRunsOnAWorkerAndItsCompletionOnTheDrainingThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id completionThread;
    std::string result;
    runner->Run(
        [&] {
            workThread = std::this_thread::get_id();
            return std::string("arrow");
        },
        [&](std::string value) {
            completionThread = std::this_thread::get_id();
            result = std::move(value);
        });
    // Pending() turning 1 means the worker has finished and posted its completion, which still has
    // not run. The thread ids are read only after that point.
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }));
    EXPECT_EQ(result, "");  // done on the worker, but not yet handed over
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(result, "arrow");
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(completionThread, mainThread);
}

TEST_F(TaskRunnerTest, RunReturnsWhileTheWorkIsStillBusy) {
    std::promise<void> release;
    // A shared_future can be copied into the task, which then holds its worker until the test sets
    // the promise.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    bool completed = false;
    runner->Run(
        [&, released] {
            started = true;
            released.wait();
        },
        [&] { completed = true; });
    // Waiting for the flag makes sure the task is really running, so the empty drain below is not
    // just a task that has yet to begin.
    ASSERT_TRUE(WaitFor([&] { return started.load(); }));
    EXPECT_EQ(queue.Drain(), 0u);  // nothing to run, and nothing waited for
    EXPECT_FALSE(completed);
    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }));
    queue.Drain();
    EXPECT_TRUE(completed);
}

TEST_F(TaskRunnerTest, ConcurrentTasksEachCompleteWithTheirOwnResult) {
    std::set<int> results;
    for (int i = 0; i < 50; ++i) runner->Run([i] { return i * i; }, [&](int r) { results.insert(r); });
    size_t ran = 0;
    ASSERT_TRUE(WaitFor([&] {
        // Completions arrive over several polls, so the counts are added up. The set needs no
        // lock, because completions run inside Drain on this thread only.
        ran += queue.Drain();
        return ran == 50;
    }));
    // The squares of 0 to 49 are all different, so 50 entries mean that no result was lost or
    // handed to the wrong completion.
    EXPECT_EQ(results.size(), 50u);
    EXPECT_TRUE(results.contains(49 * 49));
}

TEST_F(TaskRunnerTest, MoveOnlyResultsReachTheCompletion) {
    int got = 0;
    // A unique_ptr cannot be copied, so the result has to be moved all the way from the worker to
    // the completion.
    runner->Run([] { return std::make_unique<int>(12); }, [&](std::unique_ptr<int> value) { got = *value; });
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }));
    queue.Drain();
    EXPECT_EQ(got, 12);
}

TEST_F(TaskRunnerTest, AThrowingTaskIsLoggedAndSkipsItsCompletion) {
    LogCapture log;
    TaskRunner single(1, queue);  // one worker: the second task runs after the first has failed
    bool failedCompleted = false;
    bool nextCompleted = false;
    single.Run([]() -> int { throw std::runtime_error("disk on fire"); }, [&](int) { failedCompleted = true; });
    single.Run([] { return 1; }, [&](int) { nextCompleted = true; });
    // Only the second task posts a completion, so one pending entry shows that the worker survived
    // the exception. With a single worker, the first task's error was logged before the second one
    // ran.
    ASSERT_TRUE(WaitFor([&] { return queue.Pending() == 1; }));
    queue.Drain();
    EXPECT_TRUE(nextCompleted);
    EXPECT_FALSE(failedCompleted);
    EXPECT_TRUE(log.Contains("disk on fire", LogLevel::Error));
}

TEST_F(TaskRunnerTest, ShutdownJoinsWorkersDropsQueuedWorkAndSkipsWaitingCompletions) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started = 0;
    std::atomic<int> finished = 0;
    int completions = 0;
    // Two tasks hold both workers; the rest wait in the queue.
    for (int i = 0; i < 6; ++i)
        runner->Run(
            [&, released] {
                ++started;
                released.wait();
                ++finished;
            },
            [&] { ++completions; });
    ASSERT_TRUE(WaitFor([&] { return started.load() == 2; }));
    // Shutdown blocks until the running tasks return, and they wait for the promise, so another
    // thread has to release them. It waits for the stop token first: released earlier, the workers
    // could pick up queued tasks and started would pass 2.
    std::thread releaser([&] {
        WaitFor([&] { return runner->stopToken()->load(); });
        release.set_value();
    });
    runner->Shutdown();
    releaser.join();
    EXPECT_TRUE(runner->isShutDown());
    EXPECT_EQ(finished.load(), 2);  // the running ones ended; the queued ones never started
    EXPECT_EQ(started.load(), 2);
    // Their completions were posted, but a shut-down runner's completions never run.
    EXPECT_EQ(queue.Pending(), 2u);
    // The drain empties the queue, yet the completions count stays 0, because each entry skips its
    // callback once the runner has stopped.
    queue.Drain();
    EXPECT_EQ(completions, 0);

    LogCapture log;
    // Work handed to a stopped runner is refused with a warning, and the final drain shows that it
    // posted nothing.
    runner->Run([] { return 0; }, [&](int) { ++completions; });
    EXPECT_TRUE(log.Contains("after shutdown", LogLevel::Warning));
    runner.reset();
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST_F(TaskRunnerTest, DetachedWorkPostsNothing) {
    std::atomic<bool> ran = false;
    runner->RunDetached([&] { ran = true; });
    ASSERT_TRUE(WaitFor([&] { return ran.load(); }));
    // Shutdown joins the workers before the queue is checked, so a completion posted just after
    // the work ended would still be caught.
    runner->Shutdown();
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(SharedTaskRunner, CompletesOnTheGameQueueAndCanBeShutDownAndMadeAgain) {
    // The game queue is shared by the whole process, so entries left by earlier tests are dropped
    // first.
    MainThreadQueue::Main().Clear();
    int result = 0;
    TaskRunner::Shared().Run([] { return 5; }, [&](int r) { result = r; });
    ASSERT_TRUE(WaitFor([&] {
        MainThreadQueue::Main().Drain();
        return result == 5;
    }));
    // Shared() makes the runner on demand and ShutdownShared() ends it, so this pointer is used
    // only before that call; the next Shared() provides a working runner again.
    TaskRunner* first = &TaskRunner::Shared();
    EXPECT_FALSE(first->isShutDown());
    TaskRunner::ShutdownShared();
    TaskRunner& second = TaskRunner::Shared();
    EXPECT_FALSE(second.isShutDown());
    EXPECT_EQ(second.workerCount(), TaskRunner::kDefaultWorkers);
    // Leaves no shared worker threads running after the test.
    TaskRunner::ShutdownShared();
}

}  // namespace
}  // namespace qf
