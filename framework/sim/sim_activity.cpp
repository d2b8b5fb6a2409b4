// The scheduler's bookkeeping of counted threads and their framework waits.
#include "fw_sim/sim_scheduler.h"

namespace fw::sim {

void SimScheduler::adjust(int& counter, int by) {
    std::lock_guard lock(mutex_);
    counter += by;
    bump_locked();
}

void SimScheduler::thread_started() { adjust(counted_, 1); }
void SimScheduler::thread_ended() { adjust(counted_, -1); }
void SimScheduler::own_thread_announced() { adjust(own_threads_, 1); }
void SimScheduler::own_thread_ended() { adjust(own_threads_, -1); }

void SimScheduler::wait_began() {
    if (is_main_thread()) return;  // the main thread's waits are not a settled system
    std::lock_guard lock(mutex_);
    auto& record = threads_[std::this_thread::get_id()];
    ++record.waits;
    // Its answer came before it began to wait: it will not block.
    if (record.answered) record.released = true, record.answered = false;
    bump_locked();
}

void SimScheduler::answered_locked(std::thread::id poster) {
    if (poster == main_) return;
    auto& record = threads_[poster];
    if (record.waits > 0)
        record.released = true;
    else
        record.answered = true;
}

void SimScheduler::forget_if_idle_locked(std::thread::id thread) {
    auto record = threads_.find(thread);
    if (record != threads_.end() && record->second.waits == 0 && !record->second.sleeping &&
        !record->second.answered)
        threads_.erase(record);
}

void SimScheduler::wait_ended() {
    if (is_main_thread()) return;
    std::lock_guard lock(mutex_);
    auto record = threads_.find(std::this_thread::get_id());
    if (record != threads_.end()) {
        if (--record->second.waits <= 0) {
            record->second.waits = 0;
            record->second.released = false;
            forget_if_idle_locked(record->first);
        }
    }
    bump_locked();
}

}  // namespace fw::sim
