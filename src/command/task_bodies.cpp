// The command table's rows: each body with its arguments in the order they are read.
#include "command/task_bodies.h"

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

}  // namespace

// clang-format off
void set_toolbar_expand_now(fw::CommandCall& c) { bind::run(c, set_toolbar_expand, Handle{}, key<Flag>("expand")); }
// The sources after the function follow the order of its parameters: Toolbar for the ToolbarState
// reference, then the flag. Changing a function's parameter order means changing its row as well.
void set_toolbar_visible_invoke(fw::CommandCall& c) { bind::run(c, set_toolbar_visible, Toolbar{}, key<Flag>("visible")); }
// The key is `visible` here too, although the function writes the always_visible flag; the command
// alone tells the two requests apart.
void set_toolbar_always_visible_invoke(fw::CommandCall& c) { bind::run(c, set_toolbar_always_visible, Toolbar{}, key<Flag>("visible")); }
// Needs the handle besides the state, because the function stores the flag and also applies it to
// the open toolbar window.
void set_toolbar_protected_invoke(fw::CommandCall& c) { bind::run(c, set_toolbar_protected, Handle{}, Toolbar{}, key<Flag>("protected")); }
void open_toolbar_more_window_invoke(fw::CommandCall& c) {
    // The four numbers have the same kind, so the compiler can't notice a swap; their order has to
    // stay width, height, x, y as in the function.
    bind::run(c, open_toolbar_more_window, Handle{}, Toolbar{}, key<Text>("tools"), key<Number>("width"),
              key<Number>("height"), key<Number>("x"), key<Number>("y"));
}
// The entries and the position arrive together under one key, as a single record.
void open_context_menu_invoke(fw::CommandCall& c) { bind::run(c, open_context_menu, Handle{}, Toolbar{}, key<kind::Payload>("payload")); }
void set_canvas_visible_invoke(fw::CommandCall& c) { bind::run(c, set_canvas_visible, Handle{}, key<Flag>("visible")); }
void set_canvas_ignore_cursor_events_invoke(fw::CommandCall& c) { bind::run(c, set_canvas_ignore_cursor_events, Handle{}, key<Flag>("ignore")); }
// Without a path the function gets an empty optional, which it passes on unchanged.
void open_settings_window_invoke(fw::CommandCall& c) { bind::run(c, open_settings_window, Handle{}, key<Optional<Text>>("path")); }
void open_countdown_window_invoke(fw::CommandCall& c) { bind::run(c, open_countdown_window, Handle{}); }
// This row leads to a toggle, while the next one only closes the window and also clears the
// canvas.
void open_magnifier_window_invoke(fw::CommandCall& c) { bind::run(c, open_magnifier_window, Handle{}); }
void close_magnifier_window_invoke(fw::CommandCall& c) { bind::run(c, close_magnifier_window, Handle{}); }
void open_spotlight_window_invoke(fw::CommandCall& c) { bind::run(c, open_spotlight_window, Handle{}); }
void close_windows_invoke(fw::CommandCall& c) { bind::run(c, close_windows, Handle{}); }
void set_cursor_size_invoke(fw::CommandCall& c) { bind::run(c, set_cursor_size, Handle{}, key<kind::U32>("size")); }
// The only row here bound to Caller; it reads no keys from the call.
void get_mouse_position_invoke(fw::CommandCall& c) { bind::run(c, get_mouse_position, Caller{}); }
void set_cursor_visible_invoke(fw::CommandCall& c) { bind::run(c, set_cursor_visible, Handle{}, Mouse{}, key<Flag>("visible")); }
void set_cursor_always_visible_invoke(fw::CommandCall& c) { bind::run(c, set_cursor_always_visible, Mouse{}, key<Flag>("visible")); }
void cursor_toggle_invoke(fw::CommandCall& c) { bind::run(c, cursor_toggle, Handle{}, Mouse{}); }
void set_mouse_skin_invoke(fw::CommandCall& c) {
    // Each of the three settings is optional on its own, so a call may carry some of them and omit
    // the rest.
    bind::run(c, set_mouse_skin, Handle{}, Mouse{}, key<Optional<kind::Offset>>("offset"),
              key<Optional<Text>>("position"), key<Optional<Number>>("size"));
}
void hotkey_list_invoke(fw::CommandCall& c) { bind::run(c, hotkey::hotkey_list, Handle{}); }
// TextInPlace feeds a std::string_view parameter. A function that keeps the text has to copy it,
// as register_hotkey does when it builds its row.
void hotkey_get_invoke(fw::CommandCall& c) { bind::run(c, hotkey::hotkey_get, Handle{}, key<TextInPlace>("name")); }
void hotkey_register_invoke(fw::CommandCall& c) { bind::run(c, hotkey::hotkey_register, Handle{}, key<TextInPlace>("name"), key<TextInPlace>("value")); }
void hotkey_unregister_invoke(fw::CommandCall& c) { bind::run(c, hotkey::hotkey_unregister, Handle{}, key<TextInPlace>("name")); }
// An absent list stays distinct from an empty one all the way down to hotkey_store_reset, because
// the optional is forwarded as it is.
void hotkey_reset_invoke(fw::CommandCall& c) { bind::run(c, hotkey::hotkey_reset, Handle{}, key<Optional<kind::Hotkeys>>("hotkeys")); }
// clang-format on

}  // namespace tavrel_desktop::command
