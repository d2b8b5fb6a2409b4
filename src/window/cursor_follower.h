#pragma once
// The pointer overlay's follower: every 10 ms it puts the overlay's hot spot on the
// pointer, hides the overlay while the shell's menus and pop-ups or our own spotlight and
// magnifier are in front, and gives the presenter the system pointer back meanwhile.
#include <cstdint>

#include "fw/app.h"
#include "fw/geometry.h"
#include "fw/native.h"
#include "mouse/mouse_state.h"

namespace tavrel_desktop::window {

/// Where the overlay's top-left corner goes (physical pixels) and whether the system
/// reports the pointer as showing.
struct CursorTarget {
    int32_t x = 0;
    int32_t y = 0;
    bool showing = false;
    bool operator==(const CursorTarget&) const = default;
};

/// The target for a skin drawn over a client area of `client` physical pixels, with the
/// pointer as the desktop reported it.
CursorTarget cursor_target(const mouse::MouseSkin& skin, fw::PhysicalSize client,
                           const fw::CursorInfo& pointer);

/// The follower thread's body; returns at the first pass that finds no window `cursor`.
void cursor_window_watchdog(fw::AppHandle app);

/// One pass of the follower (after its pause). False when the window `cursor` is gone.
bool follow_cursor_once(const fw::AppHandle& app);

/// One placement step; called by the follower with the skin's lock held.
void update_cursor_window(const fw::AppHandle& app, const fw::Window& cursor, const CursorTarget& target);

/// Starts the follower on a detached thread of its own.
void start_cursor_follower(const fw::AppHandle& app);

}  // namespace tavrel_desktop::window
