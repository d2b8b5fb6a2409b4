#pragma once
// What covers the pointer overlay: the shell's menus, switchers and pop-ups in front (by
// the foreground window's class or by a few known pop-up windows under the overlay), or
// our own spotlight or magnifier.
#include "fw/app.h"
#include "fw/desktop.h"
#include "fw/native.h"

namespace tavrel_desktop::window {

/// The foreground window is one of the shell's menus, switchers or pop-ups.
bool shell_in_front(fw::DesktopServices& desktop);

/// A known pop-up window is visible with `point` strictly inside it.
bool popup_over(fw::DesktopServices& desktop, fw::Point point);

/// The overlay must give way at `point`.
bool cursor_covered(const fw::AppHandle& app, fw::Point point);

}  // namespace tavrel_desktop::window
