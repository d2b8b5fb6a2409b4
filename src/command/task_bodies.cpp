// The command table: each body with its arguments in the order they are read.
#include "command/task_bodies.h"

#include <array>

#include "command/binder.h"
#include "command/pointer.h"
#include "command/toolbar.h"
#include "command/window_commands.h"
#include "hotkey/command.h"

namespace tavrel_desktop::command {
namespace {

using bind::Caller;
using bind::Handle;
using bind::key;
using kind::Flag;
using kind::Number;
using kind::Optional;
using kind::Text;
using kind::TextInPlace;
using Toolbar = bind::State<state::ToolbarState>;
using Mouse = bind::State<mouse::MouseState>;

// clang-format off
constexpr auto table = std::to_array<TaskCommand>({
    {"set_toolbar_visible", [](fw::CommandCall& c) { bind::run(c, set_toolbar_visible, Toolbar{}, key<Flag>("visible")); }},
    {"set_toolbar_always_visible", [](fw::CommandCall& c) { bind::run(c, set_toolbar_always_visible, Toolbar{}, key<Flag>("visible")); }},
    {"set_toolbar_protected", [](fw::CommandCall& c) { bind::run(c, set_toolbar_protected, Handle{}, Toolbar{}, key<Flag>("protected")); }},
    {"open_toolbar_more_window", [](fw::CommandCall& c) {
        // The keys must follow the parameter order of open_toolbar_more_window. The last four are
        // all doubles, so swapping two of them would still compile and would misplace or missize
        // the window. The order also decides which refusal the page sees: with both width and y
        // missing, the answer names width.
        bind::run(c, open_toolbar_more_window, Handle{}, Toolbar{}, key<Text>("tools"), key<Number>("width"),
                  key<Number>("height"), key<Number>("x"), key<Number>("y"));
    }},
    {"open_context_menu", [](fw::CommandCall& c) { bind::run(c, open_context_menu, Handle{}, Toolbar{}, key<kind::Payload>("payload")); }},
    {"set_canvas_visible", [](fw::CommandCall& c) { bind::run(c, set_canvas_visible, Handle{}, key<Flag>("visible")); }},
    {"set_canvas_ignore_cursor_events", [](fw::CommandCall& c) { bind::run(c, set_canvas_ignore_cursor_events, Handle{}, key<Flag>("ignore")); }},
    {"open_settings_window", [](fw::CommandCall& c) { bind::run(c, open_settings_window, Handle{}, key<Optional<Text>>("path")); }},
    {"open_countdown_window", [](fw::CommandCall& c) { bind::run(c, open_countdown_window, Handle{}); }},
    {"open_magnifier_window", [](fw::CommandCall& c) { bind::run(c, open_magnifier_window, Handle{}); }},
    {"close_magnifier_window", [](fw::CommandCall& c) { bind::run(c, close_magnifier_window, Handle{}); }},
    {"open_spotlight_window", [](fw::CommandCall& c) { bind::run(c, open_spotlight_window, Handle{}); }},
    {"close_windows", [](fw::CommandCall& c) { bind::run(c, close_windows, Handle{}); }},
    {"set_cursor_size", [](fw::CommandCall& c) { bind::run(c, set_cursor_size, Handle{}, key<kind::U32>("size")); }},
    {"get_mouse_position", [](fw::CommandCall& c) { bind::run(c, get_mouse_position, Caller{}); }},
    {"set_cursor_visible", [](fw::CommandCall& c) { bind::run(c, set_cursor_visible, Handle{}, Mouse{}, key<Flag>("visible")); }},
    {"set_cursor_always_visible", [](fw::CommandCall& c) { bind::run(c, set_cursor_always_visible, Mouse{}, key<Flag>("visible")); }},
    {"cursor_toggle", [](fw::CommandCall& c) { bind::run(c, cursor_toggle, Handle{}, Mouse{}); }},
    {"set_mouse_skin", [](fw::CommandCall& c) {
        // An absent or null key reaches the command as an empty optional, and a null offset is how
        // a page switches the skin off. Position and size are still read in that case, so a
        // malformed size refuses the call even though it would not be used. All the reading is
        // done before the body runs, so a refused call leaves the cursor window and the skin
        // untouched.
        bind::run(c, set_mouse_skin, Handle{}, Mouse{}, key<Optional<kind::Offset>>("offset"),
                  key<Optional<Text>>("position"), key<Optional<Number>>("size"));
    }},
    {"hotkey_list", [](fw::CommandCall& c) { bind::run(c, hotkey::hotkey_list, Handle{}); }},
    {"hotkey_get", [](fw::CommandCall& c) { bind::run(c, hotkey::hotkey_get, Handle{}, key<TextInPlace>("name")); }},
    {"hotkey_register", [](fw::CommandCall& c) { bind::run(c, hotkey::hotkey_register, Handle{}, key<TextInPlace>("name"), key<TextInPlace>("value")); }},
    {"hotkey_unregister", [](fw::CommandCall& c) { bind::run(c, hotkey::hotkey_unregister, Handle{}, key<TextInPlace>("name")); }},
    {"hotkey_reset", [](fw::CommandCall& c) { bind::run(c, hotkey::hotkey_reset, Handle{}, key<Optional<kind::Hotkeys>>("hotkeys")); }},
});
// clang-format on

}  // namespace

// The span points into a constant table with static storage, so callers may keep it and the
// entries found in it. The set_toolbar_expand command is left out because invoke_handler matches
// that name before it searches here.
std::span<const TaskCommand> task_commands() { return table; }

// Kept apart from the table so that it runs on the caller's thread and is answered before
// returning, where a table entry would be started as a task.
void set_toolbar_expand_now(fw::CommandCall& c) {
    // The body returns nothing, so success is answered with null. A Failure raised by the resize
    // passes through the binder and leaves the call unanswered.
    bind::run(c, set_toolbar_expand, Handle{}, key<Flag>("expand"));
}

}  // namespace tavrel_desktop::command
