#pragma once
// The asynchronous task runtime (a thread pool shared by the process) and plain threads.
// Both count their work as activity for the simulated desktop: a task from the moment it
// is posted until it finishes, a thread from its start to the end of its body.
#include <functional>

namespace fw {

/// Runs `task` on a worker of the task runtime, guarded by the failure hook.
void run_task(std::function<void()> task);

/// Starts a detached thread running `body`, guarded by the failure hook. Failure when the
/// system refuses the thread.
void start_thread(std::function<void()> body);

}  // namespace fw
