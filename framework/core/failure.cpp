// Failures, the process-wide hook, and the guard at the root of every unit of work.
#include "fw/failure.h"

#include <iostream>
#include <mutex>

#include "fw/app.h"

namespace fw {

namespace {

// Turns exceptions that escape a unit of work into records and hands them to one replaceable hook.
// run_guarded catches, report_failure builds the record and calls the hook, and the unit's caller
// sees only true or false. The mutex guards the hook slot, so hold it around each use of
// hook_slot().
std::mutex hook_mutex;

void default_hook(const FailureRecord& record) {
    std::cerr << "failure at " << record.file << ':' << record.line << ':' << record.column << ": "
              << record.message << '\n';
}

FailureHook& hook_slot() {
    static FailureHook hook = default_hook;
    return hook;
}

FailureRecord record_at(const std::source_location& where, std::string message) {
    return {where.file_name(), static_cast<unsigned>(where.line()), static_cast<unsigned>(where.column()),
            std::move(message)};
}

FailureRecord record_of(const std::exception_ptr& error, const std::source_location& caught_at) {
    try {
        // Rethrowing recovers the type. Failure must be caught before its base std::exception, or
        // its own throw location would be lost to caught_at.
        std::rethrow_exception(error);
    } catch (const Failure& failure) {
        return record_at(failure.where(), failure.what());
    } catch (const std::exception& other) {
        return record_at(caught_at, other.what());
    } catch (...) {
        return record_at(caught_at, "unknown exception");
    }
}

}  // namespace

Failure::Failure(const std::string& message, std::source_location where)
    : std::runtime_error(message), where_(where) {}

void fail(const std::string& message, std::source_location where) { throw Failure(message, where); }

void set_failure_hook(FailureHook hook) {
    std::lock_guard lock(hook_mutex);
    // Calling an empty function would throw inside report_failure and lose the record, so the
    // default takes its place.
    hook_slot() = hook ? std::move(hook) : FailureHook(default_hook);
}

void report_failure(std::exception_ptr error, std::source_location caught_at) {
    FailureRecord record = record_of(error, caught_at);
    FailureHook hook;
    {
        std::lock_guard lock(hook_mutex);
        // Copied so the hook runs unlocked and may itself install another hook without deadlock.
        hook = hook_slot();
    }
    try {
        hook(record);
    } catch (...) {
        // A hook that fails has nowhere left to report to; the unit still ends quietly.
    }
}

bool run_guarded(const std::function<void()>& unit, std::source_location caught_at) {
    try {
        unit();
        return true;
    } catch (const ProcessExit&) {
        // Must precede the catch-all, which would otherwise report an exit as a failure.
        throw;
    } catch (...) {
        report_failure(std::current_exception(), caught_at);
        return false;
    }
}

}  // namespace fw
