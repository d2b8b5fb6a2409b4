/*
 * Runs a simulated clock and a queue of work for the main thread, while other threads are real
 * ones. A worker that sleeps parks itself under its wake time, and the clock moves only when the
 * main thread sleeps or advance is called. Sleepers are released one at a time, and between two
 * releases the scheduler waits until the other threads are idle again. The shared state sits
 * behind one mutex, and each change bumps an epoch that tells the waiting loop something has
 * moved.
 */
#include "fw_sim/sim_scheduler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace fw::sim {

namespace {

/// Real time without any movement after which a blocked system counts as settled.
constexpr auto stall_limit = std::chrono::milliseconds(50);
// Waiting is cut into short steps because a stall is the absence of notifications, so nothing
// would wake the loop to notice it.
constexpr auto poll_interval = std::chrono::milliseconds(1);

/// True when a thread of this process other than the caller is running, ready to run or in
/// a disk wait: a thread that computes (an image encoder) or syncs a file (the JSON store's
/// atomic replace) is busy, not blocked.
bool another_thread_running() {
    auto self = std::to_string(::gettid());
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (task.path().filename() == self) continue;
        char buffer[512];
        int fd = ::open((task.path() / "stat").c_str(), O_RDONLY | O_CLOEXEC);
        // A thread may end between the directory listing and this open, so a file that cannot be
        // opened is skipped.
        if (fd < 0) continue;
        auto got = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        if (got <= 0) continue;
        std::string_view text(buffer, static_cast<std::size_t>(got));
        // The thread name stands in parentheses and may itself contain a closing one, so the
        // search runs from the end. The state letter follows after one space.
        auto end_of_name = text.rfind(')');
        if (end_of_name != std::string::npos && end_of_name + 2 < text.size() &&
            (text[end_of_name + 2] == 'R' || text[end_of_name + 2] == 'D'))
            return true;
    }
    return false;
}

}  // namespace

// The thread that constructs the scheduler becomes the main thread for good.
SimScheduler::SimScheduler() : main_(std::this_thread::get_id()) {}

std::chrono::milliseconds SimScheduler::now() {
    std::lock_guard lock(mutex_);
    return now_;
}

bool SimScheduler::is_main_thread() const { return std::this_thread::get_id() == main_; }

// The caller must hold mutex_. The new epoch also restarts the stall count in settle_impl.
void SimScheduler::bump_locked() {
    ++epoch_;
    changed_.notify_all();
}

void SimScheduler::note_progress() {
    std::lock_guard lock(mutex_);
    bump_locked();
}

void SimScheduler::sleep_for(std::chrono::milliseconds duration) {
    if (duration.count() <= 0) return;
    // The main thread must not park itself here, because releasing sleepers is its own job; it
    // moves the clock instead.
    if (is_main_thread()) {
        sleep_on_main(duration);
        return;
    }
    std::unique_lock lock(mutex_);
    // The entry lives on this thread's stack and sleepers_ keeps only its address. That holds
    // because the wait ends only after release_next has removed the entry and set released.
    Sleeper self{std::this_thread::get_id()};
    // The sequence number keeps keys distinct for equal wake times and releases those sleepers in
    // the order they went to sleep.
    sleepers_.emplace(std::pair{now_ + duration, sleep_seq_++}, &self);
    auto& record = threads_[self.thread];
    record.sleeping = true;
    record.answered = false;
    bump_locked();
    changed_.wait(lock, [&] { return self.released; });
}

// Releases at most one sleeper and moves the clock to its wake time, not to the target. With
// sleepers at 10 and 30 and a target of 20, the first call sets the clock to 10 and the second
// returns false.
bool SimScheduler::release_next(std::chrono::milliseconds target) {
    std::lock_guard lock(mutex_);
    if (sleepers_.empty() || sleepers_.begin()->first.first > target) return false;
    auto first = sleepers_.begin();
    now_ = std::max(now_, first->first.first);
    Sleeper* sleeper = first->second;
    sleepers_.erase(first);
    auto record = threads_.find(sleeper->thread);
    if (record != threads_.end()) record->second.sleeping = false;
    forget_if_idle_locked(sleeper->thread);
    sleeper->released = true;
    bump_locked();
    return true;
}

void SimScheduler::sleep_on_main(std::chrono::milliseconds duration) {
    auto target = now() + duration;
    while (release_next(target)) settle_impl(false);
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, target);
}

void SimScheduler::advance(std::chrono::milliseconds duration) {
    // Settling first lets threads that are still starting reach their sleeps, and the target is
    // taken only after that, so queued work that moves the clock moves the target too.
    settle_impl(true);
    auto target = now() + duration;
    while (release_next(target)) settle_impl(true);
    std::lock_guard lock(mutex_);
    // Work pumped above may itself have slept past the target, and the clock must not go back.
    now_ = std::max(now_, target);
}

void SimScheduler::settle() { settle_impl(true); }

void SimScheduler::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    auto poster = std::this_thread::get_id();
    if (poster != main_) {
        // Whatever answer it had is taken: it is running, since it posts.
        threads_[poster].answered = false;
        forget_if_idle_locked(poster);
    }
    queue_.push_back({std::move(work), poster});
    bump_locked();
}

bool SimScheduler::run_one() {
    Work work;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        work = std::move(queue_.front());
        queue_.pop_front();
    }
    // The guard marks the poster as answered even if the work throws. The work runs without the
    // lock, so it can post or sleep itself.
    struct Finish {
        SimScheduler& self;
        std::thread::id poster;
        ~Finish() {
            std::lock_guard lock(self.mutex_);
            self.answered_locked(poster);
            self.bump_locked();
        }
    } finish{*this, work.poster};
    work.run();
    return true;
}

// Counts the threads that wait or sleep and have not just been released; a released one is about
// to run. While own_threads_ is above zero the answer is no, and settle_impl can then end only by
// its stall limit.
bool SimScheduler::idle_threads_locked() const {
    if (own_threads_ > 0) return false;
    int waiting = 0;
    for (const auto& [thread, record] : threads_)
        if (thread != main_ && (record.waits > 0 || record.sleeping) && !record.released) ++waiting;
    return waiting >= counted_;
}

bool SimScheduler::quiescent_locked() const { return queue_.empty() && idle_threads_locked(); }

bool SimScheduler::quiescent() const {
    std::lock_guard lock(mutex_);
    return quiescent_locked();
}

// Returns when the threads are idle or when nothing has moved for the stall limit and no other
// thread is running. Without pump the queue is neither run nor looked at.
void SimScheduler::settle_impl(bool pump) {
    uint64_t seen = 0;
    auto last_move = std::chrono::steady_clock::now();
    for (;;) {
        if (pump)
            while (run_one()) {
            }
        std::unique_lock lock(mutex_);
        // Work may have been posted between the last run_one and taking the lock, so go round
        // again before judging idleness.
        if (pump && !queue_.empty()) continue;
        if (idle_threads_locked()) return;
        auto real_now = std::chrono::steady_clock::now();
        if (epoch_ != seen) {
            seen = epoch_;
            last_move = real_now;
        } else if (real_now - last_move >= stall_limit) {
            // The scan of the threads reads files, so the lock is given up to let other threads go
            // on meanwhile.
            lock.unlock();
            if (!another_thread_running()) return;
            // A busy thread earns a whole new stall period.
            last_move = std::chrono::steady_clock::now();
            continue;
        }
        changed_.wait_for(lock, poll_interval);
    }
}

std::size_t SimScheduler::pending_main_work() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::size_t SimScheduler::sleeping_threads() const {
    std::lock_guard lock(mutex_);
    return sleepers_.size();
}

}  // namespace fw::sim
