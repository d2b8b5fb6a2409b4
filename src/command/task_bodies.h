#pragma once
// The command table: each task command's name with its body, which reads the call's
// arguments, runs the command and answers.
#include <span>
#include <string_view>

#include "fw/command.h"

namespace tavrel_desktop::command {

using TaskBody = void (*)(fw::CommandCall&);

struct TaskCommand {
    std::string_view name;
    TaskBody body;
};

/// Every command that runs as a task of its own, each name once.
std::span<const TaskCommand> task_commands();

/// `set_toolbar_expand`, run at once on the main thread.
void set_toolbar_expand_now(fw::CommandCall& call);

}  // namespace tavrel_desktop::command
