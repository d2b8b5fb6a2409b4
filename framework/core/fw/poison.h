#pragma once
// A mutual-exclusion lock that becomes poisoned when a holder unwinds with a failure while
// holding it, so that later holders can apply their own rule for a broken invariant.
#include <atomic>
#include <exception>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>

#include "fw/failure.h"

namespace fw {

template <class T> class Poisonable {
public:
    class Guard {
    public:
        Guard(Guard&&) = delete;
        Guard& operator=(Guard&&) = delete;
        ~Guard() {
            if (std::uncaught_exceptions() > exceptions_at_entry_) owner_.poisoned_ = true;
        }
        /// True when an earlier holder failed while holding the lock. The value is still
        /// reachable, as it was left.
        bool poisoned() const noexcept { return was_poisoned_; }
        /// The value, or `fallback` when the lock is poisoned: the holder's rule for a
        /// broken invariant is "count it as `fallback`".
        T value_or(T fallback) const { return was_poisoned_ ? fallback : owner_.value_; }
        T& operator*() noexcept { return owner_.value_; }
        T* operator->() noexcept { return &owner_.value_; }

    private:
        friend class Poisonable;
        explicit Guard(Poisonable& owner)
            : owner_(owner),
              lock_(owner.mutex_),
              was_poisoned_(owner.poisoned_),
              exceptions_at_entry_(std::uncaught_exceptions()) {}
        Poisonable& owner_;
        std::unique_lock<std::mutex> lock_;
        bool was_poisoned_;
        int exceptions_at_entry_;
    };

    Poisonable() = default;
    explicit Poisonable(T value) : value_(std::move(value)) {}

    /// Blocks until the lock is held. Check `poisoned()` on the guard.
    Guard lock() { return Guard(*this); }
    bool is_poisoned() const noexcept { return poisoned_; }

    /// Stores `value`, unless the lock is poisoned: then the value stays as it was left.
    void set_unless_poisoned(T value) {
        auto guard = lock();
        if (!guard.poisoned()) *guard = std::move(value);
    }
    /// The value; a poisoned lock is a failure raised at the caller's location.
    T read_or_fail(std::string_view what, std::source_location where = std::source_location::current()) {
        auto guard = lock();
        if (guard.poisoned()) fail("the " + std::string(what) + " lock is poisoned", where);
        return *guard;
    }
    /// The value, or `fallback` when the lock is poisoned.
    T read_or(T fallback) { return lock().value_or(std::move(fallback)); }

private:
    std::mutex mutex_;
    std::atomic<bool> poisoned_{false};
    T value_{};
};

}  // namespace fw
