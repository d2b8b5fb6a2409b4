// Bodies whose modules have not landed yet. Each fails, so its call is logged and stays
// unanswered: nothing pretends to succeed. Whoever implements a body deletes it here.
#include "command/pointer.h"
#include "command/toolbar.h"
#include "command/window_commands.h"
#include "fw/failure.h"

namespace tavrel_desktop::command {

// Unlike the others this command is not started as a task: the handler runs it before returning,
// on the main thread.
void set_toolbar_expand(const fw::AppHandle&, bool) { fw::fail("set_toolbar_expand is not available yet"); }
// The parameters are unnamed because they are unused, but their types must stay as the header
// declares them, or callers would not link to these definitions.
void set_toolbar_visible(state::ToolbarState&, bool) { fw::fail("set_toolbar_visible is not available yet"); }
void set_toolbar_always_visible(state::ToolbarState&, bool) { fw::fail("set_toolbar_always_visible is not available yet"); }
void set_toolbar_protected(const fw::AppHandle&, state::ToolbarState&, bool) { fw::fail("set_toolbar_protected is not available yet"); }
// The text and the four numbers are read before the body is entered, so a call with a bad argument
// is still answered with a refusal. Only a well-formed call reaches the failure and stays
// unanswered.
void open_toolbar_more_window(const fw::AppHandle&, state::ToolbarState&, const std::string&, double, double, double, double) {
    fw::fail("open_toolbar_more_window is not available yet");
}
// The payload arrives already read into a record, so its shape is not checked again here.
void open_context_menu(const fw::AppHandle&, state::ToolbarState&, const records::ContextMenuPayload&) {
    fw::fail("open_context_menu is not available yet");
}
void set_canvas_visible(const fw::AppHandle&, bool) { fw::fail("set_canvas_visible is not available yet"); }
void set_canvas_ignore_cursor_events(const fw::AppHandle&, bool) { fw::fail("set_canvas_ignore_cursor_events is not available yet"); }

// An empty optional is a valid argument, not a refusal, so a body here has to handle having no
// text.
void open_settings_window(const fw::AppHandle&, const std::optional<std::string>&) { fw::fail("open_settings_window is not available yet"); }
void open_countdown_window(const fw::AppHandle&) { fw::fail("open_countdown_window is not available yet"); }
void open_magnifier_window(const fw::AppHandle&) { fw::fail("open_magnifier_window is not available yet"); }
void close_magnifier_window(const fw::AppHandle&) { fw::fail("close_magnifier_window is not available yet"); }
void open_spotlight_window(const fw::AppHandle&) { fw::fail("open_spotlight_window is not available yet"); }
// Takes only the application handle, so there is no keyed argument that could be refused first.
void close_windows(const fw::AppHandle&) { fw::fail("close_windows is not available yet"); }

void set_cursor_size(const fw::AppHandle&, uint32_t) { fw::fail("set_cursor_size is not available yet"); }
// Needs no return statement because the failure unwinds, so no invented position can reach the
// answer.
records::MousePosition get_mouse_position(const fw::Window&) { fw::fail("get_mouse_position is not available yet"); }
void set_cursor_visible(const fw::AppHandle&, mouse::MouseState&, bool) { fw::fail("set_cursor_visible is not available yet"); }
void set_cursor_always_visible(mouse::MouseState&, bool) { fw::fail("set_cursor_always_visible is not available yet"); }
void cursor_toggle(const fw::AppHandle&, mouse::MouseState&) { fw::fail("cursor_toggle is not available yet"); }
void set_mouse_skin(const fw::AppHandle&, mouse::MouseState&, const std::optional<records::MouseSkinOffset>&,
                    const std::optional<std::string>&, const std::optional<double>&) {
    fw::fail("set_mouse_skin is not available yet");
}

}  // namespace tavrel_desktop::command
