// Matching a call's name against the command table and starting its task.
#include "command/dispatch.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "command/args.h"
#include "command/task_bodies.h"

namespace tavrel_desktop::command {
namespace {

/// The task owns the call (shared only because the task runtime copies its work items).
void start_task(TaskBody body, fw::CommandCall&& call) {
    // Copied first, because the next line moves the call away and its handle with it.
    const fw::AppHandle app = call.app;
    auto owned = std::make_shared<fw::CommandCall>(std::move(call));
    // The capture keeps the call alive until the body has run, which may be after invoke_handler
    // has returned.
    app.spawn_task([body, owned] { body(*owned); });
}

}  // namespace

void invoke_handler(fw::CommandCall&& call) {
    if (call.name == "set_toolbar_expand") {
        set_toolbar_expand_now(call);
        return;
    }
    const auto commands = task_commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const TaskCommand& c) { return c.name == call.name; });
    if (found == commands.end()) {
        call.responder.reject(command_not_found(call.name));
        return;
    }
    start_task(found->body, std::move(call));
}

}  // namespace tavrel_desktop::command
