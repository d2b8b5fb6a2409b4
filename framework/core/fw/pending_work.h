#pragma once
// A count of work queued to another thread that has not finished yet. Each piece of work
// holds a ticket from when it is queued; it counts until the work and every copy of it
// are gone, whether it ran, failed or was dropped unrun.
#include <atomic>
#include <cstdint>
#include <memory>

namespace fw {

class PendingWork {
public:
    std::shared_ptr<void> ticket() const {
        ++*count_;
        return {nullptr, [count = count_](void*) { --*count; }};
    }
    bool any() const { return *count_ > 0; }

private:
    std::shared_ptr<std::atomic<int64_t>> count_ = std::make_shared<std::atomic<int64_t>>(0);
};

}  // namespace fw
