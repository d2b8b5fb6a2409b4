#include "command/window_commands.h"

#include "mouse/system_cursor.h"
#include "tray/show_settings.h"
#include "window/countdown.h"
#include "window/labels.h"
#include "window/overlays.h"
#include "window/page_scripts.h"

namespace tavrel_desktop::command {

void open_settings_window(const fw::AppHandle& app, const std::optional<std::string>& path) {
    tray::show_settings_window(app, path);
}

void open_countdown_window(const fw::AppHandle& app) { window::toggle_countdown_window(app); }

void open_magnifier_window(const fw::AppHandle& app) { window::toggle_magnifier_window(app); }

void open_spotlight_window(const fw::AppHandle& app) { window::toggle_spotlight_window(app); }

void close_magnifier_window(const fw::AppHandle& app) {
    if (auto magnifier = app.get_window(window::label::magnifier)) magnifier->close();
    window::clear_canvas(app);
}

void close_windows(const fw::AppHandle& app) {
    for (const auto& window : app.windows()) {
        if (window.label() != window::label::update) window.close();
    }
    mouse::set_system_cursor_visible(app, true);
}

}  // namespace tavrel_desktop::command
