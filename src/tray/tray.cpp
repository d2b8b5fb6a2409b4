/*
 * Maps tray clicks to window and tool actions and carries out quitting. A left click goes straight
 * to the settings; a menu click carries the id that build_tray_menu gave the item, and
 * handle_menu_click compares it as a string, so an id changed in one place must be changed in the
 * other. Quitting gives back the global shortcuts and the system pointer before the process ends.
 */
#include "tray/tray.h"

#include <chrono>

#include "command/switch_tool.h"
#include "fw/clock.h"
#include "fw/log.h"
#include "fw/shortcuts.h"
#include "mouse/system_cursor.h"
#include "tray/show_settings.h"
#include "window/countdown.h"
#include "window/overlays.h"

namespace tavrel_desktop::tray {
namespace {

using namespace std::chrono_literals;

/// The capturing overlays wait for the tray menu to fade before they capture.
constexpr auto menu_fade = 200ms;

void handle_menu_click(const fw::AppHandle& app, const std::string& id) {
    // quit_app does not return, so this line needs no return of its own. An id that matches none
    // of the tests does nothing.
    if (id == "quit") quit_app(app);
    if (id == "open_darw") return command::switch_toolbar_tool(app, "hotkey_tool_darw", true);
    if (id == "open_settings_window") return show_settings_window(app);
    if (id == "open_countdown_window") return window::toggle_countdown_window(app);
    if (id == "open_spotlight_window") return window::toggle_spotlight_window(app);
    if (id == "open_magnifier_window") {
        app.clock().sleep_for(menu_fade);
        return window::toggle_magnifier_window(app);
    }
    if (id == "open_screenshot_window") {
        app.clock().sleep_for(menu_fade);
        return window::create_screenshot_window(app);
    }
}

}  // namespace

fw::TrayMenu build_tray_menu() {
    return {{
        fw::MenuItem{"open_settings_window", "打开设置"},
        fw::MenuSeparator{},
        fw::MenuItem{"open_darw", "画笔"},
        fw::MenuItem{"open_screenshot_window", "屏幕放大"},
        fw::MenuItem{"open_countdown_window", "倒计时"},
        fw::MenuItem{"open_magnifier_window", "放大镜"},
        fw::MenuItem{"open_spotlight_window", "聚光灯"},
        fw::MenuSeparator{},
        fw::MenuItem{"quit", "退出"},
    }};
}

void handle_tray_event(const fw::AppHandle& app, const fw::TrayEvent& event) {
    if (std::holds_alternative<fw::TrayLeftClick>(event.kind)) return show_settings_window(app);
    // Event kinds other than these two are ignored.
    if (const auto* click = std::get_if<fw::TrayMenuClick>(&event.kind)) {
        handle_menu_click(app, click->id);
    }
}

void prepare_quit(const fw::AppHandle& app) {
    for (const auto& window : app.windows()) window.close();
    app.global_shortcut().unregister_all();
    mouse::set_system_cursor_visible(app, true);
    fw::log::info("tavrel_desktop::tray", "============== Quit App ==============");
}

void quit_app(const fw::AppHandle& app) {
    prepare_quit(app);
    app.cleanup_before_exit();
    // Must stay last: it ends the process, and [[noreturn]] promises callers that control never
    // comes back.
    app.exit(0);
}

}  // namespace tavrel_desktop::tray
