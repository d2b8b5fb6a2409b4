#pragma once
// The real clock: monotonic time and real sleeps.
#include <thread>

#include "fw/clock.h"

namespace fw::gtk {

class SteadyClock final : public Clock {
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

}  // namespace fw::gtk
