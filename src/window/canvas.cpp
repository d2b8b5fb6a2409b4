#include "window/canvas.h"

#include <chrono>
#include <variant>

#include "fw/clock.h"
#include "fw/desktop.h"
#include "fw/native.h"
#include "monitor/monitor.h"
#include "window/hwnd.h"
#include "window/labels.h"
#include "window/placement.h"

namespace tavrel_desktop::window {
namespace {

constexpr uint32_t raise_flags = fw::SWP_SHOWWINDOW | fw::SWP_NOMOVE | fw::SWP_NOSIZE;
constexpr uint32_t settle_flags = fw::SWP_NOMOVE | fw::SWP_NOSIZE;
constexpr uint32_t hide_flags = fw::SWP_HIDEWINDOW | fw::SWP_NOMOVE | fw::SWP_NOSIZE;

/// With a single monitor the canvas already covers it and stays where it stands.
void follow_pointer_monitor(const fw::Window& canvas) {
    if (canvas.available_monitors().size() < 2) return;
    fit_to_monitor(canvas, monitor::monitor_at_cursor(canvas));
}

// Refused SetWindowPos calls are ignored: the canvas simply stays as it was.
void set_pos(fw::DesktopServices& desktop, fw::Hwnd hwnd, fw::Hwnd insert_after, uint32_t flags) {
    static_cast<void>(desktop.set_window_pos(hwnd, insert_after, 0, 0, 0, 0, flags));
}

}  // namespace

void set_canvas_window_visible(const fw::AppHandle& app, bool visible) {
    const auto canvas = app.get_window(label::canvas);
    if (!canvas || canvas->is_visible() == visible) return;
    if (visible) follow_pointer_monitor(*canvas);
    const auto hwnd = window_hwnd(*canvas);
    if (!hwnd) return;
    fw::DesktopServices& desktop = app.desktop();
    if (!visible) return set_pos(desktop, *hwnd, fw::HWND_NOTOPMOST, hide_flags);
    // The topmost pulse brings the canvas over topmost windows of other programs; it is
    // then let down so that our own topmost toolbar and pointer overlay stay above it.
    set_pos(desktop, *hwnd, fw::HWND_TOPMOST, raise_flags);
    app.clock().sleep_for(std::chrono::milliseconds(100));
    set_pos(desktop, *hwnd, fw::HWND_NOTOPMOST, settle_flags);
}

void handle_window_event(const fw::Window& window, const fw::WindowEvent& event) {
    const auto* focus = std::get_if<fw::FocusChanged>(&event);
    if (focus == nullptr) return;
    if (!focus->focused && window.label() == label::context_menu) window.close();
    if (focus->focused && window.label() == label::canvas) follow_pointer_monitor(window);
}

}  // namespace tavrel_desktop::window
