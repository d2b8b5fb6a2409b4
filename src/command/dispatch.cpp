// Matching a call's name against the command table and starting its task.
#include "command/dispatch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "command/args.h"
#include "command/task_bodies.h"

namespace tavrel_desktop::command {
namespace {

using TaskBody = void (*)(fw::CommandCall&);

// `name` is a view, so it has to point at text that outlives the table, as the literals below do.
struct TaskCommand {
    std::string_view name;
    TaskBody body;
};

// The size is written out and must follow the entries: too many do not compile, while too few
// leave an entry with an empty name and a null body. A command missing from here is refused as not
// found, even if its body exists.
constexpr std::array<TaskCommand, 24> task_commands{{
    {"set_toolbar_visible", set_toolbar_visible_invoke},
    {"set_toolbar_always_visible", set_toolbar_always_visible_invoke},
    {"set_toolbar_protected", set_toolbar_protected_invoke},
    {"open_toolbar_more_window", open_toolbar_more_window_invoke},
    {"open_context_menu", open_context_menu_invoke},
    {"set_canvas_visible", set_canvas_visible_invoke},
    {"set_canvas_ignore_cursor_events", set_canvas_ignore_cursor_events_invoke},
    {"open_settings_window", open_settings_window_invoke},
    {"open_countdown_window", open_countdown_window_invoke},
    {"open_magnifier_window", open_magnifier_window_invoke},
    {"close_magnifier_window", close_magnifier_window_invoke},
    {"open_spotlight_window", open_spotlight_window_invoke},
    {"close_windows", close_windows_invoke},
    {"set_cursor_size", set_cursor_size_invoke},
    {"get_mouse_position", get_mouse_position_invoke},
    {"set_cursor_visible", set_cursor_visible_invoke},
    {"set_cursor_always_visible", set_cursor_always_visible_invoke},
    {"cursor_toggle", cursor_toggle_invoke},
    {"set_mouse_skin", set_mouse_skin_invoke},
    {"hotkey_list", hotkey_list_invoke},
    {"hotkey_get", hotkey_get_invoke},
    {"hotkey_register", hotkey_register_invoke},
    {"hotkey_unregister", hotkey_unregister_invoke},
    {"hotkey_reset", hotkey_reset_invoke},
}};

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
    // Tested ahead of the table, which has no entry for this name, so it runs on the calling
    // thread and not as a task.
    if (call.name == "set_toolbar_expand") {
        set_toolbar_expand_now(call);
        return;
    }
    // Names must match exactly, including case.
    const auto found = std::find_if(task_commands.begin(), task_commands.end(),
                                    [&](const TaskCommand& c) { return c.name == call.name; });
    if (found == task_commands.end()) {
        call.responder.reject(command_not_found(call.name));
        return;
    }
    // The call is given up here; nothing after this may touch it or its responder.
    start_task(found->body, std::move(call));
}

}  // namespace tavrel_desktop::command
