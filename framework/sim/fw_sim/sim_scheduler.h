#pragma once
// The simulated desktop's main loop and virtual clock.
//
// The main thread is the thread that created the scheduler (the test or the scenario
// driver): work posted to it waits in a queue until that thread pumps. Time is virtual: a
// sleep on any other thread blocks until `advance` reaches its deadline; a sleep on the
// main thread moves time forward itself. After each step the scheduler lets the system
// settle: it pumps the main queue until no main work is pending and every counted thread
// waits in a framework wait (a sleep, a query's answer, an idle worker). A thread blocked
// anywhere else (a plain lock) cannot hang a test: when nothing has moved for about 50 ms
// of real time and no other thread of the process is running (computing), the system
// counts as settled.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "fw/clock.h"

namespace fw::sim {

class SimScheduler final : public Clock, public ActivityObserver {
public:
    SimScheduler();
    SimScheduler(const SimScheduler&) = delete;
    SimScheduler& operator=(const SimScheduler&) = delete;

    // Clock.
    std::chrono::milliseconds now() override;
    void sleep_for(std::chrono::milliseconds duration) override;

    // ActivityObserver: counted threads and their framework waits.
    void thread_started() override;
    void thread_ended() override;
    void wait_began() override;
    void wait_ended() override;

    /// A thread of the simulated desktop's own (the mouse hook's): counted from the moment
    /// it is announced, before the thread exists, until it ends.
    void own_thread_announced();
    void own_thread_ended();

    bool is_main_thread() const;
    /// Thread-safe; runs on the main thread, in the order posted, when the loop pumps.
    void post(std::function<void()> work);
    /// Something happened that a settling loop should see (a desktop call, an event).
    void note_progress();

    /// Main thread: pumps until the system is quiescent.
    void settle();
    /// Main thread: runs time forward by `duration`, deadline by deadline, settling after
    /// each step. Time never goes back: a longer pause on the main thread during a step
    /// leaves the clock past the target.
    void advance(std::chrono::milliseconds duration);

    std::size_t pending_main_work() const;
    std::size_t sleeping_threads() const;
    /// True while the queue is empty and every counted thread waits.
    bool quiescent() const;

private:
    struct Work {
        std::function<void()> run;
        std::thread::id poster;
    };
    struct Sleeper {
        std::thread::id thread;
        bool released = false;
    };
    struct ThreadRecord {
        int waits = 0;          ///< nested framework waits (WaitScope)
        bool sleeping = false;  ///< in a virtual-clock sleep
        bool released = false;  ///< its wait was answered; it has not resumed yet
        bool answered = false;  ///< main work it posted ran before it began to wait
    };

    bool quiescent_locked() const;
    bool idle_threads_locked() const;
    void bump_locked();
    void adjust(int& counter, int by);
    /// Waits until the counted threads are all waiting; pumps the main queue when asked.
    void settle_impl(bool pump);
    bool run_one();
    /// The thread that posted main work which has now run may be waiting for it.
    void answered_locked(std::thread::id poster);
    void forget_if_idle_locked(std::thread::id thread);
    /// Releases the earliest sleeper due by `target`; false when none is.
    bool release_next(std::chrono::milliseconds target);
    void sleep_on_main(std::chrono::milliseconds duration);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread::id main_;
    std::chrono::milliseconds now_{0};
    uint64_t epoch_ = 0;  ///< moves on every event the settling loop should notice
    std::deque<Work> queue_;
    std::multimap<std::pair<std::chrono::milliseconds, uint64_t>, Sleeper*> sleepers_;
    uint64_t sleep_seq_ = 0;
    std::map<std::thread::id, ThreadRecord> threads_;
    int counted_ = 0;      ///< threads started and not ended (core's count)
    int own_threads_ = 0;  ///< the desktop's own threads still running
};

}  // namespace fw::sim
