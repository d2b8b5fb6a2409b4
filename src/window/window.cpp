#include "window/window.h"

#include "window/builders.h"
#include "window/canvas.h"
#include "window/cursor_follower.h"
#include "window/frame.h"
#include "window/labels.h"
#include "window/placement.h"
#include "window/text_scale.h"

namespace tavrel_desktop::window {
namespace {

/// The two dialogs differ only in label and route.
void create_dialog(const fw::AppHandle& app, const std::string& label, const std::string& route) {
    if (app.get_window(label)) return;
    const fw::Window window = app.build_window(dialog(label, route));
    window.center();
    apply_text_scale_zoom(window);
    extend_frame(window);
}

}  // namespace

void create_settings_window(const fw::AppHandle& app, const std::optional<std::string>& page) {
    // The settings page reads the canvas's state: without a canvas there is nothing to set.
    if (!app.get_window(label::canvas) || app.get_window(label::settings)) return;
    const std::string route = page ? "/settings/" + *page : "/settings";
    const fw::Window window = app.build_window(framed_page(label::settings, route));
    window.set_size(fw::LogicalSize{960, 640});
    window.center();
    window.set_focus();
    apply_text_scale_zoom(window);
    extend_frame(window);
}

void create_update_window(const fw::AppHandle& app) { create_dialog(app, label::update, "/update"); }

void show_update_window(const fw::AppHandle& app) {
    if (const auto open = app.get_window(label::update)) return bring_forward(*open);
    create_update_window(app);
}

void bring_forward(const fw::Window& window) {
    window.unminimize();
    window.show();
    window.set_focus();
}

void create_hotkey_conflict_window(const fw::AppHandle& app) {
    create_dialog(app, label::hotkey_conflict, "/hotkey_conflict");
}

void create_cursor_window(const fw::AppHandle& app) {
    auto builder = overlay(label::cursor, "/cursor");
    builder.always_on_top = true;
    const fw::Window window = app.build_window(builder);
    // Every mouse event passes through the overlay to the windows beneath.
    window.set_ignore_cursor_events(true);
    window.set_size(fw::LogicalSize{300, 300});
    apply_text_scale_zoom(window);
    extend_frame(window);
    start_cursor_follower(app);
}

void create_canvas_window(const fw::AppHandle& app) {
    auto builder = overlay(label::canvas, "/canvas");
    builder.accept_first_mouse = true;
    builder.position = fw::LogicalPosition{0, 0};
    // Its page hands the host the presenter's switches, the toolbar's among them.
    builder.loads_first = true;
    const fw::Window window = app.build_window(builder);
    apply_text_scale_zoom(window);
    extend_frame(window);
    if (const auto monitor = window.current_monitor()) fit_to_monitor(window, *monitor);
    // Built visible so that its page loads and lays out; hidden until a tool is chosen.
    set_canvas_window_visible(app, false);
}

}  // namespace tavrel_desktop::window
