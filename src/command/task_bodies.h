/*
 * Declares the adapters between a generic command call and the typed command functions. They all
 * share one signature, the call by reference and no return value, so that a single table can hold
 * them. Whatever a command returns therefore has to travel back through the call object.
 */
#pragma once
// One task body per task command: reads the row's arguments, runs the body, answers.
#include "fw/command.h"

namespace tavrel_desktop::command {

void set_toolbar_visible_invoke(fw::CommandCall& call);
void set_toolbar_always_visible_invoke(fw::CommandCall& call);
void set_toolbar_protected_invoke(fw::CommandCall& call);
void open_toolbar_more_window_invoke(fw::CommandCall& call);
void open_context_menu_invoke(fw::CommandCall& call);
void set_canvas_visible_invoke(fw::CommandCall& call);
void set_canvas_ignore_cursor_events_invoke(fw::CommandCall& call);
void open_settings_window_invoke(fw::CommandCall& call);
// Ends in a toggle, as do the magnifier and spotlight rows, so it is not purely an opening
// request.
void open_countdown_window_invoke(fw::CommandCall& call);
void open_magnifier_window_invoke(fw::CommandCall& call);
void close_magnifier_window_invoke(fw::CommandCall& call);
void open_spotlight_window_invoke(fw::CommandCall& call);
void close_windows_invoke(fw::CommandCall& call);
void set_cursor_size_invoke(fw::CommandCall& call);
void get_mouse_position_invoke(fw::CommandCall& call);
void set_cursor_visible_invoke(fw::CommandCall& call);
void set_cursor_always_visible_invoke(fw::CommandCall& call);
void cursor_toggle_invoke(fw::CommandCall& call);
void set_mouse_skin_invoke(fw::CommandCall& call);
void hotkey_list_invoke(fw::CommandCall& call);
void hotkey_get_invoke(fw::CommandCall& call);
void hotkey_register_invoke(fw::CommandCall& call);
void hotkey_unregister_invoke(fw::CommandCall& call);
// Answers with the table as it stands after registering again, including the conflict flags.
void hotkey_reset_invoke(fw::CommandCall& call);

/// `set_toolbar_expand`, run at once on the main thread.
void set_toolbar_expand_now(fw::CommandCall& call);

}  // namespace tavrel_desktop::command
