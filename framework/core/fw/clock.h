#pragma once
// The framework clock. Every sleep and pause of the host goes through its desktop's clock,
// so the simulated desktop can run on virtual time.
#include <chrono>

namespace fw {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::milliseconds now() = 0;  ///< since an arbitrary epoch
    virtual void sleep_for(std::chrono::milliseconds duration) = 0;
};

/// Monotonic time and real sleeps: the real desktop's clock. The host reaches the clock of
/// its own desktop through its application handle (AppHandle::clock).
Clock& real_clock();

/// Marks the calling thread as waiting on the framework (a sleep, a query's answer, an
/// idle worker). The simulated desktop counts such threads to know when all have settled.
class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

/// Hooks for the simulated desktop's bookkeeping; no-ops on the real desktop.
struct ActivityObserver {
    virtual ~ActivityObserver() = default;
    virtual void thread_started() = 0;
    virtual void thread_ended() = 0;
    virtual void wait_began() = 0;
    virtual void wait_ended() = 0;
};
void install_activity_observer(ActivityObserver* observer);
ActivityObserver* activity_observer();

}  // namespace fw
