#pragma once
// The toolbar and canvas commands.
#include <string>

#include "fw/app.h"
#include "records/records.h"
#include "state/toolbar_state.h"

namespace tavrel_desktop::command {

/// Resizes and moves the toolbar; collapsing also closes the magnifier and the spotlight.
/// Runs on the main thread. Raises a Failure when a window query or request fails.
void set_toolbar_expand(const fw::AppHandle& app, bool expand);
void set_toolbar_visible(state::ToolbarState& toolbar, bool visible);
void set_toolbar_always_visible(state::ToolbarState& toolbar, bool visible);
void set_toolbar_protected(const fw::AppHandle& app, state::ToolbarState& toolbar, bool protect);
void open_toolbar_more_window(const fw::AppHandle& app, state::ToolbarState& toolbar,
                              const std::string& tools, double width, double height, double x, double y);
void open_context_menu(const fw::AppHandle& app, state::ToolbarState& toolbar,
                       const records::ContextMenuPayload& payload);
void set_canvas_visible(const fw::AppHandle& app, bool visible);
void set_canvas_ignore_cursor_events(const fw::AppHandle& app, bool ignore);

}  // namespace tavrel_desktop::command
