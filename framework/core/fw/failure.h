#pragma once
// Failures: the system's one error mechanism for "not expected to fail" operations.
// A failure unwinds to the root of its thread, task or handler, where the process-wide
// failure hook logs where it was raised, and only that unit of work ends.
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>

namespace fw {

/// An exception that remembers where it was raised.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message,
                     std::source_location where = std::source_location::current());
    const std::source_location& where() const noexcept { return where_; }

private:
    std::source_location where_;
};

/// Raises a Failure at the caller's location.
[[noreturn]] void fail(const std::string& message,
                       std::source_location where = std::source_location::current());

/// What the hook is told: the location (file, line, column) and the message, which the
/// host's hook deliberately leaves out of its log line.
struct FailureRecord {
    std::string file;
    unsigned line = 0;
    unsigned column = 0;
    std::string message;
};

using FailureHook = std::function<void(const FailureRecord&)>;

/// Installs the process-wide hook (replacing the default, which writes to standard error).
void set_failure_hook(FailureHook hook);

/// Hands a failure (or any other exception) to the hook. Exceptions that are not Failures
/// carry no location; they are reported at the place that caught them.
void report_failure(std::exception_ptr error,
                    std::source_location caught_at = std::source_location::current());

/// Runs one unit of work (a thread body, a task, a handler). A failure that escapes it is
/// reported and ends only that unit. Returns false when the unit failed.
bool run_guarded(const std::function<void()>& unit,
                 std::source_location caught_at = std::source_location::current());

}  // namespace fw
