#pragma once
// The full-monitor overlays: the spotlight, the magnifier and the screen zoom. The last
// two show a still capture of the monitor under the pointer, taken with our own overlays
// left out of it.
#include "fw/app.h"
#include "fw/geometry.h"
#include "fw/native.h"

namespace tavrel_desktop::window {

/// Opens the spotlight, or closes it when open; each opening starts an Escape watcher.
void toggle_spotlight_window(const fw::AppHandle& app);

/// Waits for Escape, then closes whatever spotlight is open and ends drawing in the
/// canvas. Lives until the next Escape, however the spotlight was closed meanwhile.
void spotlight_escape_watcher(const fw::AppHandle& app);

/// Captures, then opens the magnifier over the capture; closes it instead when open.
void toggle_magnifier_window(const fw::AppHandle& app);

/// 500 ms after the magnifier opens: takes it out of the topmost band, still in front,
/// and focuses it again.
void magnifier_refocus(const fw::AppHandle& app, fw::Hwnd handle, uint32_t flags);

/// Captures, then opens the screen zoom; nothing when it is open.
void create_screenshot_window(const fw::AppHandle& app);

/// Has the three overlays' windows made ahead, so that each opens at once.
void make_overlays_ahead(const fw::AppHandle& app);

}  // namespace tavrel_desktop::window
