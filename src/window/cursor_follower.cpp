/*
 * Runs a thread that pauses, then makes one pass: find the overlay, lock the skin, compute the
 * target corner from skin and pointer, and place or hide the window. The skin's lock is held
 * through the placement, and the pointer locks are taken inside it, cursor_visible before
 * system_cursor; code that nests these locks must keep that order. A temporary restore of the
 * system pointer is recorded in the system_cursor pair: unequal halves mean one is in force.
 */
#include "window/cursor_follower.h"

#include <chrono>

#include "fw/clock.h"
#include "fw/desktop.h"
#include "fw/log.h"
#include "mouse/system_cursor.h"
#include "util/saturate.h"
#include "window/cursor_cover.h"
#include "window/hwnd.h"
#include "window/labels.h"

namespace tavrel_desktop::window {
namespace {

using namespace std::chrono_literals;

constexpr auto pass_pause = 10ms;
constexpr uint32_t show_flags = fw::SWP_SHOWWINDOW | fw::SWP_NOACTIVATE | fw::SWP_NOSIZE;  // 0x51
constexpr uint32_t hide_flags = fw::SWP_HIDEWINDOW | fw::SWP_NOACTIVATE | fw::SWP_NOSIZE;  // 0x91
constexpr uint32_t hide_in_place_flags = hide_flags | fw::SWP_NOMOVE;                      // 0x93

// Two's-complement subtraction, as the desktop's 32-bit coordinates wrap.
int32_t wrapping_sub(int32_t a, int32_t b) {
    // Signed overflow would be undefined; unsigned arithmetic wraps, so INT32_MIN − 1 gives
    // INT32_MAX.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Gives the presenter the normal pointer back while the overlay has to give way, when the
// presenter hid it and no restore is in force yet.
void begin_temporary_restore(const fw::AppHandle& app, mouse::MouseState& mouse) {
    auto wanted = mouse.cursor_visible.lock();
    if (wanted.value_or(true)) return;
    auto pair = mouse.system_cursor.lock();
    // Equal halves are required here, so later passes do not start a second restore while one is
    // in force.
    if (pair.poisoned() || pair->restore_visible != pair->applied_visible) return;
    // The wanted value is false at this point, so the pair becomes (false, true);
    // end_temporary_restore later copies false into applied_visible and hides the pointer again.
    pair->restore_visible = *wanted;
    pair->applied_visible = true;
    mouse::set_system_cursor_visible(app, true);
}

void end_temporary_restore(const fw::AppHandle& app, mouse::MouseState& mouse) {
    auto pair = mouse.system_cursor.lock();
    if (pair.poisoned() || pair->restore_visible == pair->applied_visible) return;
    pair->applied_visible = pair->restore_visible;
    mouse::set_system_cursor_visible(app, pair->applied_visible);
}

bool always_visible(mouse::MouseState& mouse) {
    return mouse.always_visible.read_or_fail("always-visible");
}

void hide_overlay(const fw::Window& cursor) {
    if (const auto handle = window_hwnd(cursor)) {
        cursor.app().desktop().set_window_pos(*handle, fw::HWND_TOPMOST, 0, 0, 0, 0, hide_in_place_flags);
    }
}

fw::CursorInfo pointer_info(fw::DesktopServices& desktop) {
    fw::CursorInfo info;
    info.cb_size = 24;
    if (!desktop.get_cursor_info(info)) {
        // A failed query leaves flags at 0, which cursor_target reads as a pointer that is not
        // showing.
        info = fw::CursorInfo{};  // the zeroed values stand
        info.cb_size = 24;
    }
    return info;
}

}  // namespace

CursorTarget cursor_target(const mouse::MouseSkin& skin, fw::PhysicalSize client,
                           const fw::CursorInfo& pointer) {
    const double width = client.width, height = client.height;
    // With size 100, offsets 10 and 20 and a 200 × 200 client, the scale is 2 and the hot spot
    // (20, 40); for "bottom-right" it becomes (180, 160), so a pointer at (500, 300) puts the
    // corner at (320, 140).
    const double scale = width / skin.size;  // the height does not enter the scale
    double hot_x = scale * skin.offset_x, hot_y = scale * skin.offset_y;
    if (skin.position == "top-right" || skin.position == "bottom-right") hot_x = width - hot_x;
    if (skin.position == "bottom-left" || skin.position == "bottom-right") hot_y = height - hot_y;
    return {wrapping_sub(pointer.position.x, util::trunc_to_i32(hot_x)),
            wrapping_sub(pointer.position.y, util::trunc_to_i32(hot_y)),
            pointer.flags == fw::CURSOR_SHOWING};
}

void update_cursor_window(const fw::AppHandle& app, const fw::Window& cursor,
                          const CursorTarget& target) {
    const auto handle = window_hwnd(cursor);
    auto& mouse = app.state<mouse::MouseState>();
    if (!handle) return;
    uint32_t flags = show_flags;
    if (!target.showing) {
        // Another program hides the pointer.
        begin_temporary_restore(app, mouse);
        flags = always_visible(mouse) ? show_flags : hide_flags;
    } else if (cursor_covered(app, {target.x, target.y})) {
        // With the overlay already hidden the pass ends here, before any restore or move.
        if (!app.desktop().is_window_visible(*handle)) return;
        begin_temporary_restore(app, mouse);
        flags = hide_flags;
    } else {
        end_temporary_restore(app, mouse);
    }
    // Neither flag set holds SWP_NOMOVE, so an overlay hidden by this call is still moved to the
    // target.
    app.desktop().set_window_pos(*handle, fw::HWND_TOPMOST, target.x, target.y, 0, 0, flags);
}

bool follow_cursor_once(const fw::AppHandle& app) {
    const auto cursor = app.get_window(label::cursor);
    // False ends the watchdog's loop, so an overlay window made after that needs
    // start_cursor_follower again.
    if (!cursor) return false;
    // The closable flag marks a skin change being written: leave the overlay where it is.
    if (cursor->is_closable()) return true;
    // Declared before the guard, this copy is destroyed only after the lock is released.
    const mouse::SharedSkin shared = app.state<mouse::MouseState>().skin;
    auto skin = shared->lock();
    if (skin.poisoned()) {
        fw::log::error("tavrel_desktop::window", "lock error");
        return true;
    }
    if (!skin->show || !skin->visible) {
        hide_overlay(*cursor);  // the system pointer is left alone
        return true;
    }
    const fw::PhysicalSize client = cursor->inner_size();
    update_cursor_window(app, *cursor, cursor_target(*skin, client, pointer_info(app.desktop())));
    return true;
}

void cursor_window_watchdog(fw::AppHandle app) {
    do {
        app.clock().sleep_for(pass_pause);
    } while (follow_cursor_once(app));
}

void start_cursor_follower(const fw::AppHandle& app) {
    // The thread captures its own copy of the handle, since the caller's reference may end first.
    app.spawn_thread([app] { cursor_window_watchdog(app); });
}

}  // namespace tavrel_desktop::window
