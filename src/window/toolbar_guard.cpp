#include "window/toolbar_guard.h"

#include <chrono>
#include <string>

#include "fw/clock.h"
#include "fw/desktop.h"
#include "state/toolbar_state.h"
#include "window/labels.h"

namespace tavrel_desktop::window {
namespace {

using state::ToolbarState;

/// Hides the toolbar while it is not wanted; false when the flag is on or its lock is
/// poisoned, so that the ordinary pass runs instead. The lock is held across the handle
/// query and the hide so that a concurrent "show" cannot slip in between.
bool hide_while_unwanted(ToolbarState& toolbar_state, const fw::Window& toolbar) {
    auto visible = toolbar_state.visible.lock();
    if (visible.value_or(true)) return false;
    const auto hwnd = window_hwnd(toolbar);
    fw::DesktopServices& desktop = toolbar.app().desktop();
    if (hwnd && desktop.is_window_visible(*hwnd))
        static_cast<void>(set_window_topmost(desktop, *hwnd, toolbar_hide_flags));
    return true;
}

bool desktop_in_front(fw::DesktopServices& desktop, fw::Hwnd desktop_window, fw::Hwnd foreground,
                      const std::string& name) {
    if (foreground == desktop_window) return true;
    // "No foreground window" (0) is not the shell window, even while there is no shell
    // window (also 0): otherwise an empty foreground would count as the desktop.
    const fw::Hwnd shell = desktop.get_shell_window();
    if (foreground != 0 && foreground == shell) return true;
    return name == "WorkerW";
}

/// In front of the desktop the toolbar comes back, but only when it is wanted; a poisoned
/// flag counts as "not wanted".
void show_if_wanted(fw::DesktopServices& desktop, ToolbarState& toolbar_state, fw::Hwnd hwnd) {
    auto visible = toolbar_state.visible.lock();
    if (!visible.value_or(false)) return;
    if (!desktop.is_window_visible(hwnd))
        static_cast<void>(set_window_topmost(desktop, hwnd, toolbar_show_flags));
}

bool stays_over_full_screen(ToolbarState& toolbar_state) {
    return toolbar_state.always_visible.read_or(false);
}

/// Our own full-screen windows (canvas, spotlight, magnifier, screen zoom) never hide it.
bool is_own_window(const fw::AppHandle& app, fw::Hwnd foreground) {
    for (const auto& window : app.windows())
        if (window.hwnd().hwnd == foreground) return true;
    return false;
}

void on_full_screen(const fw::AppHandle& app, fw::Hwnd hwnd, fw::Hwnd foreground) {
    if (stays_over_full_screen(app.state<ToolbarState>())) return;
    if (is_own_window(app, foreground)) return;
    static_cast<void>(set_window_topmost(app.desktop(), hwnd, toolbar_hide_flags));
}

}  // namespace

bool set_window_topmost(fw::DesktopServices& desktop, fw::Hwnd hwnd, uint32_t flags) {
    return desktop.set_window_pos(hwnd, fw::HWND_TOPMOST, 0, 0, 0, 0, flags);
}

void update_toolbar_window(const fw::AppHandle& app, const fw::Window& toolbar) {
    const auto hwnd = window_hwnd(toolbar);
    if (!hwnd) return;
    fw::DesktopServices& desktop = app.desktop();
    const fw::Hwnd desktop_window = desktop.get_desktop_window();
    const fw::Hwnd foreground = desktop.get_foreground_window();
    const std::string name = desktop.get_class_name(foreground, 256);
    if (desktop_in_front(desktop, desktop_window, foreground, name))
        return show_if_wanted(desktop, app.state<ToolbarState>(), *hwnd);
    const auto desktop_rect = desktop.get_window_rect(desktop_window);
    if (!desktop_rect) return;
    const bool shown = desktop.is_window_visible(*hwnd);
    const auto foreground_rect = desktop.get_window_rect(foreground);
    if (!foreground_rect) return;
    if (*foreground_rect == *desktop_rect) {
        if (shown) on_full_screen(app, *hwnd, foreground);
    } else if (!shown) {
        static_cast<void>(set_window_topmost(desktop, *hwnd, toolbar_show_flags));
    }
}

void toolbar_watchdog(fw::AppHandle app) {
    while (true) {
        app.clock().sleep_for(std::chrono::seconds(1));
        const auto toolbar = app.get_window(label::toolbar);
        if (!toolbar) return;
        if (!hide_while_unwanted(app.state<ToolbarState>(), *toolbar))
            update_toolbar_window(app, *toolbar);
    }
}

}  // namespace tavrel_desktop::window
