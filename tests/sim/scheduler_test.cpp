// The virtual clock and the settling rule of the simulated desktop's main loop.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "fw/clock.h"
#include "fw_sim/sim_scheduler.h"

namespace {

using fw::sim::SimScheduler;
using std::chrono::milliseconds;

/// Starts a thread counted the way the framework counts its own: from the spawner.
template <class Body> void spawn_counted(SimScheduler& scheduler, Body body) {
    // Counted before the thread exists. If the new thread counted itself, settle could run first,
    // find nothing to wait for and return too early. The thread is detached, so whatever the body
    // refers to must live until thread_ended.
    scheduler.thread_started();
    std::thread([&scheduler, body] {
        body();
        scheduler.thread_ended();
    }).detach();
}

/// A framework wait around a main-thread answer, as the core's queries make it.
template <class R> R wait_for_main(SimScheduler& scheduler, std::function<R()> work) {
    // Shared by the waiter and the posted work: the waiter may wake and return while set_value is
    // still finishing, and the promise must outlive both. Call this from a worker only, since the
    // thread that pumps main work would block here before reaching its own job.
    auto answer = std::make_shared<std::promise<R>>();
    auto future = answer->get_future();
    scheduler.post([answer, work] { answer->set_value(work()); });
    scheduler.wait_began();
    R value = future.get();
    scheduler.wait_ended();
    return value;
}

TEST(SimScheduler, SleepersWakeDeadlineByDeadline) {
    SimScheduler scheduler;
    std::mutex mutex;
    std::vector<std::pair<int, int64_t>> wakes;
    for (int t = 0; t < 3; ++t)
        spawn_counted(scheduler, [&, t] {
            for (int due = 10 * (t + 1); due <= 40; due += 10 * (t + 1)) {
                scheduler.sleep_for(milliseconds(10 * (t + 1)));
                std::lock_guard lock(mutex);
                wakes.emplace_back(t, scheduler.now().count());
            }
        });
    scheduler.settle();
    scheduler.advance(milliseconds(40));
    std::lock_guard lock(mutex);
    std::vector<std::pair<int, int64_t>> expected = {{0, 10}, {1, 20}, {0, 20}, {2, 30},
                                                     {0, 30}, {1, 40}, {0, 40}};
    EXPECT_EQ(wakes, expected);
    EXPECT_EQ(scheduler.now(), milliseconds(40));
}

TEST(SimScheduler, QueriesFromSleepingThreadsSeeEveryMainStep) {
    SimScheduler scheduler;
    std::atomic<int> main_value{0};
    std::vector<int> seen;
    std::mutex mutex;
    spawn_counted(scheduler, [&] {
        for (int i = 0; i < 5; ++i) {
            scheduler.sleep_for(milliseconds(10));
            int value = wait_for_main<int>(scheduler, [&] { return main_value.load(); });
            std::lock_guard lock(mutex);
            seen.push_back(value);
        }
    });
    for (int step = 1; step <= 5; ++step) {
        // Set before the clock moves, so the query made at 10 × step must read this step. That
        // holds only if advance answers the query before it returns; a late answer would read the
        // next value.
        main_value = step;
        scheduler.advance(milliseconds(10));
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(SimScheduler, MainWorkRunsOnlyWhenPumpedAndInOrder) {
    SimScheduler scheduler;
    std::vector<int> order;
    // The join makes sure all three posts are queued, yet nothing has run: posting alone never
    // executes work.
    std::thread([&] {
        for (int i = 0; i < 3; ++i) scheduler.post([&order, i] { order.push_back(i); });
    }).join();
    EXPECT_EQ(scheduler.pending_main_work(), 3u);
    EXPECT_TRUE(order.empty());
    scheduler.settle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(SimScheduler, SleepOnTheMainThreadMovesTimeAndLetsOthersRun) {
    SimScheduler scheduler;
    std::atomic<int> passes{0};
    spawn_counted(scheduler, [&] {
        for (int i = 0; i < 4; ++i) {
            scheduler.sleep_for(milliseconds(50));
            ++passes;
        }
    });
    // Puts the worker to sleep at time 0, so its wakes are due at 50, 100, 150 and 200.
    scheduler.settle();
    scheduler.post([&] { scheduler.sleep_for(milliseconds(190)); });
    scheduler.settle();
    // The 190 ms sleep inside main work moves the clock itself and passes three of those wakes.
    // The last 10 ms reach 200 and the fourth.
    EXPECT_EQ(scheduler.now(), milliseconds(190));
    EXPECT_EQ(passes.load(), 3);
    scheduler.advance(milliseconds(10));
    EXPECT_EQ(passes.load(), 4);
}

TEST(SimScheduler, AThreadBlockedOnAPlainLockDoesNotHangSettling) {
    SimScheduler scheduler;
    std::mutex held;
    std::unique_lock lock(held);
    // The scheduler is not told of this wait, so the thread still counts as running while it is
    // stuck.
    spawn_counted(scheduler, [&] { std::lock_guard blocked(held); });
    auto start = std::chrono::steady_clock::now();
    scheduler.settle();
    // Measured in real time, as virtual time stands still here. settle gives up on the stuck
    // thread but does not report quiescence until the lock is released and the thread has ended.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(scheduler.quiescent());
    lock.unlock();
    scheduler.settle();
    EXPECT_TRUE(scheduler.quiescent());
}

TEST(SimScheduler, AThreadThatComputesLongerThanTheStallLimitIsWaitedFor) {
    SimScheduler scheduler;
    std::atomic<bool> done{false};
    spawn_counted(scheduler, [&] {
        auto until = std::chrono::steady_clock::now() + milliseconds(150);
        while (std::chrono::steady_clock::now() < until) {
        }
        done = true;
    });
    scheduler.settle();
    EXPECT_TRUE(done.load());
}

TEST(SimScheduler, AnAnswerThatCameBeforeTheWaitCountsTheThreadAsBusy) {
    SimScheduler scheduler;
    std::atomic<bool> done{false};
    spawn_counted(scheduler, [&] {
        std::promise<void> ran;
        auto future = ran.get_future();
        scheduler.post([&] { ran.set_value(); });
        while (scheduler.pending_main_work() > 0) std::this_thread::yield();
        // The queue is already empty, so the answer may be there before the wait is announced. If
        // the thread now counted as idle, settle could return before done is set, with no further
        // main work to wake it.
        scheduler.wait_began();
        future.get();
        scheduler.wait_ended();
        done = true;
    });
    scheduler.settle();
    EXPECT_TRUE(done.load());
}

}  // namespace
