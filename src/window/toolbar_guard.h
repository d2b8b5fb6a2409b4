#pragma once
// The toolbar guard: once a second it brings the always-on-top toolbar in line with the
// presenter's switches and with what stands in front. It hides the toolbar while it is not
// wanted or while another program fills the screen (unless it should stay over full-screen
// programs), and shows it again in front of the desktop or an ordinary window.
#include <cstdint>

#include "fw/app.h"
#include "fw/desktop.h"
#include "fw/native.h"
#include "window/hwnd.h"

namespace tavrel_desktop::window {

/// SetWindowPos flags: show or hide without activating, moving or resizing.
inline constexpr uint32_t toolbar_show_flags = fw::SWP_SHOWWINDOW | fw::SWP_NOACTIVATE | fw::SWP_NOMOVE |
                                               fw::SWP_NOSIZE;
inline constexpr uint32_t toolbar_hide_flags = fw::SWP_HIDEWINDOW | fw::SWP_NOACTIVATE | fw::SWP_NOMOVE |
                                               fw::SWP_NOSIZE;

/// The guard thread's body: one pass a second, the first a second after the start. Returns
/// in the first pass that finds no window `toolbar`. A failed handle query ends it with a
/// Failure.
void toolbar_watchdog(fw::AppHandle app);

/// One pass while the toolbar is wanted (or its `visible` lock is poisoned).
void update_toolbar_window(const fw::AppHandle& app, const fw::Window& toolbar);

/// SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, flags); false when the desktop refused.
bool set_window_topmost(fw::DesktopServices& desktop, fw::Hwnd hwnd, uint32_t flags);

}  // namespace tavrel_desktop::window
