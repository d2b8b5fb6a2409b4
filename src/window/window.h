#pragma once
// The window catalogue: the creators of the host's windows. Each creator runs on its
// caller's thread; its window requests go to the main thread in the order made, and a
// failed build, request or query stops it there with a Failure (what was done stays done).
#include <optional>
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::window {

/// Opens the settings window at "/settings", or "/settings/" + page. Does nothing while
/// the window `canvas` is absent or `settings` exists (callers bring that one forward).
void create_settings_window(const fw::AppHandle& app, const std::optional<std::string>& page);

/// The update offer; nothing when it is open.
void create_update_window(const fw::AppHandle& app);

/// The update offer, opened, or brought forward when it is open.
void show_update_window(const fw::AppHandle& app);

/// Unminimizes, shows and focuses an open window (each request must succeed).
void bring_forward(const fw::Window& window);

/// The notice that a start-up hotkey could not be registered; nothing when it is open.
void create_hotkey_conflict_window(const fw::AppHandle& app);

/// The floating toolbar, placed from its current monitor and watched by the toolbar guard.
/// Made once, at start-up.
void create_toolbar_window(const fw::AppHandle& app);

/// The toolbar's pop-up of further tools at "/toolbar/more?" + tools, at (x, y) logical
/// pixels corrected for the text scale; nothing when it is open.
void create_toolbar_more_window(const fw::AppHandle& app, bool protect, const std::string& tools,
                                double width, double height, double x, double y);

/// Has the pop-up's window made ahead, so that it opens at once.
void make_toolbar_more_ahead(const fw::AppHandle& app);

/// The click-through pointer overlay, kept under the pointer by its follower. Made once.
void create_cursor_window(const fw::AppHandle& app);

/// The drawing canvas, sized to its monitor and hidden at the end. Made once.
void create_canvas_window(const fw::AppHandle& app);

}  // namespace tavrel_desktop::window
