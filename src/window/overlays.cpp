#include "window/overlays.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "fw/clock.h"
#include "fw/desktop.h"
#include "monitor/monitor.h"
#include "screenshot/capture.h"
#include "screenshot/protection.h"
#include "state/toolbar_state.h"
#include "window/frame.h"
#include "window/hwnd.h"
#include "window/labels.h"
#include "window/page_scripts.h"
#include "window/placement.h"
#include "window/text_scale.h"

namespace tavrel_desktop::window {
namespace {

using namespace std::chrono_literals;

// Often enough to see every press of the key, seldom enough to leave the processor idle.
constexpr auto escape_poll = 5ms;
constexpr auto refocus_delay = 500ms;
constexpr uint32_t keep_place = fw::SWP_NOSIZE | fw::SWP_NOMOVE;

const std::array<std::string, 1> magnifier_left_out = {label::cursor};
const std::array<std::string, 2> zoom_left_out = {label::cursor, label::settings};

fw::WindowBuilder full_monitor_overlay(const std::string& label) {
    fw::WindowBuilder builder;
    builder.label = label;
    builder.route = "/" + label;
    builder.skip_taskbar = true;
    builder.transparent = true;
    builder.decorations = false;
    builder.always_on_top = true;
    return builder;
}

fw::WindowBuilder spotlight_builder() {
    fw::WindowBuilder builder = full_monitor_overlay(label::spotlight);
    builder.position = fw::LogicalPosition{0, 0};
    builder.resizable = false;
    builder.closable = false;
    // Shown only once it is click-through and in place: on X11 a shown window turns
    // click-through by leaving the window manager, which can undo a move made meanwhile.
    builder.visible = false;
    return builder;
}

fw::WindowBuilder magnifier_builder(std::optional<std::string> script) {
    fw::WindowBuilder builder = full_monitor_overlay(label::magnifier);
    builder.initialization_script = std::move(script);
    builder.visible = false;  // shown topmost by its opener
    return builder;
}

fw::WindowBuilder zoom_builder(std::optional<std::string> script) {
    fw::WindowBuilder builder = full_monitor_overlay(label::screenshot);
    builder.initialization_script = std::move(script);
    // Shown only once its page listens for keys: an Escape pressed as soon as the zoom is on
    // the screen would otherwise reach a page still loading and be lost.
    builder.visible = false;
    return builder;
}

struct CapturedOverlay {
    fw::Monitor monitor;  ///< where the overlay goes
    std::string script;   ///< its page's initialization script
};

// Captures the monitor under the pointer into the capture file with `left_out` (and the
// toolbar, unless it is always protected) kept out of the picture, then forms the page's
// initialization script.
CapturedOverlay capture_for_overlay(const fw::AppHandle& app, std::span<const std::string> left_out) {
    const bool toolbar_protected = screenshot::protect_for_capture(app, left_out);
    screenshot::capture_screen_to(app.desktop(), screenshot::screenshot_path(app));
    screenshot::unprotect_after_capture(app, left_out, toolbar_protected);
    CapturedOverlay captured{monitor::monitor_at_cursor(app), {}};
    fw::Point pointer;
    app.desktop().get_cursor_pos(pointer);  // a failure leaves (0, 0)
    captured.script = overlay_init_script(pointer, captured.monitor.scale_factor,
                                          screenshot::screenshot_path(app));
    return captured;
}

}  // namespace

void make_overlays_ahead(const fw::AppHandle& app) {
    app.build_window_ahead(spotlight_builder());
    app.build_window_ahead(magnifier_builder(std::nullopt));
    app.build_window_ahead(zoom_builder(std::nullopt));
}

void toggle_spotlight_window(const fw::AppHandle& app) {
    if (const auto open = app.get_window(label::spotlight)) {
        open->close();
        return;
    }
    const fw::Window spotlight = app.build_window(spotlight_builder());
    apply_text_scale_zoom(spotlight);
    extend_frame(spotlight);
    spotlight.set_ignore_cursor_events(true);  // every mouse event reaches the windows beneath
    fit_to_monitor(spotlight, monitor::monitor_at_cursor(app));
    spotlight.show();
    app.spawn_thread([app] { spotlight_escape_watcher(app); });
}

void spotlight_escape_watcher(const fw::AppHandle& app) {
    // The high-order bit of the key state is set while the key is down.
    while (app.desktop().get_key_state(fw::VK_ESCAPE) >= 0) app.clock().sleep_for(escape_poll);
    if (const auto spotlight = app.get_window(label::spotlight)) spotlight->close();
    clear_canvas(app);
}

void toggle_magnifier_window(const fw::AppHandle& app) {
    app.state<state::ToolbarState>();  // a missing state fails before any change
    if (const auto open = app.get_window(label::magnifier)) {
        open->close();
        return;
    }
    const CapturedOverlay captured = capture_for_overlay(app, magnifier_left_out);
    const fw::Window magnifier = app.build_window(magnifier_builder(captured.script));
    fit_to_monitor(magnifier, captured.monitor);
    apply_text_scale_zoom(magnifier);
    extend_frame(magnifier);
    const auto handle = window_hwnd(magnifier);
    if (!handle) return;
    fw::DesktopServices& desktop = app.desktop();
    desktop.set_window_pos(*handle, fw::HWND_TOPMOST, 0, 0, 0, 0, keep_place | fw::SWP_SHOWWINDOW);
    desktop.set_focus(*handle);
    app.spawn_thread([app, hwnd = *handle] { magnifier_refocus(app, hwnd, keep_place); });
}

void magnifier_refocus(const fw::AppHandle& app, fw::Hwnd handle, uint32_t flags) {
    app.clock().sleep_for(refocus_delay);
    // Below the topmost toolbar and pointer overlay, still above ordinary windows.
    app.desktop().set_window_pos(handle, fw::HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    app.desktop().set_focus(handle);
}

void create_screenshot_window(const fw::AppHandle& app) {
    if (app.get_window(label::screenshot)) return;
    const CapturedOverlay captured = capture_for_overlay(app, zoom_left_out);
    const fw::Window zoom = app.build_window(zoom_builder(captured.script));
    fit_to_monitor(zoom, captured.monitor);
    zoom.when_page_ready([zoom] {
        zoom.show();
        zoom.set_focus();
    });
}

}  // namespace tavrel_desktop::window
