// The real clock and the bookkeeping hooks around framework waits.
#include "fw/clock.h"

#include <atomic>
#include <thread>

namespace fw {

namespace {

// Keeps the process-wide clock and activity observer in two atomic pointers, which can be swapped
// while other threads read them. Neither pointer owns its target, so an installed object must
// outlive its use. A real sleep runs inside a WaitScope, which tells the observer, if there is
// one, when the wait begins and ends.
class RealClock : public Clock {
public:
    std::chrono::milliseconds now() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void sleep_for(std::chrono::milliseconds duration) override {
        WaitScope waiting;
        std::this_thread::sleep_for(duration);
    }
};

RealClock monotonic;
std::atomic<ActivityObserver*> installed_observer{nullptr};

}  // namespace

Clock& real_clock() { return monotonic; }

WaitScope::WaitScope() {
    if (auto* observer = activity_observer()) observer->wait_began();
}

WaitScope::~WaitScope() {
    if (auto* observer = activity_observer()) observer->wait_ended();
}

void install_activity_observer(ActivityObserver* observer) { installed_observer.store(observer); }

ActivityObserver* activity_observer() { return installed_observer.load(); }

}  // namespace fw
