#include "hotkey/actions.h"

#include <chrono>
#include <string_view>

#include "command/pointer.h"
#include "command/save_screenshot.h"
#include "command/toolbar.h"
#include "fw/clock.h"
#include "mouse/mouse_state.h"
#include "util/js_string.h"
#include "window/countdown.h"
#include "window/overlays.h"

namespace tavrel_desktop::hotkey {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view script_only_names[] = {
    "hotkey_line_draw",   "hotkey_line_dashed", "hotkey_color_red",
    "hotkey_color_yellow", "hotkey_color_blue", "hotkey_color_green",
    "hotkey_color_black", "hotkey_color_grey",  "hotkey_toolbar_toggle",
};

bool is_script_only(std::string_view name) {
    for (auto candidate : script_only_names) {
        if (candidate == name) return true;
    }
    return false;
}

/// The toolbar page's switchTool call; the name cannot break out of the string.
std::string switch_tool_script(std::string_view name) {
    return "window.switchTool('" + util::js_string_body(name) + "')";
}

void switch_tool(const fw::AppHandle& app, std::string_view name, bool expand_first) {
    auto toolbar = app.get_window("toolbar");
    if (!toolbar) return;
    if (expand_first) {
        try {
            command::set_toolbar_expand(app, true);
        } catch (const fw::Failure&) {
            // The tool is switched whether or not the toolbar could expand.
        }
    }
    toolbar->eval(switch_tool_script(name));
}

}  // namespace

void on_screenshot_hotkey(const fw::AppHandle& app) {
    if (auto canvas = app.get_window("canvas")) {
        canvas->eval("window.clearCanvas()");
        app.clock().sleep_for(200ms);
    }
    window::create_screenshot_window(app);
}

void on_tool_hotkey(const fw::AppHandle& app, const std::string& name) {
    if (name == "hotkey_tool_magnifier") return window::toggle_magnifier_window(app);
    if (name == "hotkey_tool_spotlight") return window::toggle_spotlight_window(app);
    if (name == "hotkey_tool_countdown") return window::toggle_countdown_window(app);
    switch_tool(app, name, !is_script_only(name));
}

void on_canvas_hotkey(const fw::AppHandle& app, const std::string& name) {
    if (name == "hotkey_screenshot_save") return command::save_screenshot(app);
    if (name == "hotkey_tool_undo" || name == "hotkey_tool_clear" ||
        name == "hotkey_tool_mouse") {
        switch_tool(app, name, false);
    }
}

void on_cursor_toggle_hotkey(const fw::AppHandle& app) {
    command::start_cursor_toggle(app, app.state<mouse::MouseState>(), "tavrel_desktop::hotkey");
}

}  // namespace tavrel_desktop::hotkey
