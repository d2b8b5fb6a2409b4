#pragma once
// Showing and hiding the drawing canvas, and the application's window-event listener.
#include "fw/app.h"
#include "fw/events.h"

namespace tavrel_desktop::window {

/// Shows the canvas (first moving it to the monitor under the pointer when there are
/// several) or hides it. Nothing happens when the canvas is absent or already in the
/// wanted state. Showing raises it above every window, topmost ones included, for 100 ms
/// and then leaves it at the top of the ordinary windows, under the toolbar and the
/// pointer overlay; it blocks the calling thread for that pause.
void set_canvas_window_visible(const fw::AppHandle& app, bool visible);

/// The listener of every window event: the context menu closes when it loses the focus,
/// and the canvas moves to the monitor under the pointer when it gains it.
void handle_window_event(const fw::Window& window, const fw::WindowEvent& event);

}  // namespace tavrel_desktop::window
