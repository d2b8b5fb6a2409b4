#pragma once
// The host's command handler: every page call that is not the framework's arrives here.
#include "fw/command.h"

namespace tavrel_desktop::command {

/// Called on the main thread, once per call, in arrival order. `set_toolbar_expand` runs
/// and is answered before this returns; every other command of the table starts as a task
/// of its own that owns the call; any other name is refused at once. Never waits for a task.
void invoke_handler(fw::CommandCall&& call);

}  // namespace tavrel_desktop::command
