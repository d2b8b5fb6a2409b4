#include "hotkey/actions.h"

#include <chrono>
#include <string_view>

#include "command/pointer.h"
#include "command/save_screenshot.h"
#include "command/toolbar.h"
#include "fw/clock.h"
#include "hotkey/catalogue.h"
#include "hotkey/chords.h"
#include "mouse/mouse_state.h"
#include "util/js_string.h"
#include "window/countdown.h"
#include "window/overlays.h"

namespace tavrel_desktop::hotkey {
namespace {

using namespace std::chrono_literals;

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
    // A name outside the catalogue (one a page registered) switches to it, expanding first.
    const HotkeyEntry* entry = find_hotkey(name);
    switch (entry ? entry->action : Action::SwitchTool) {
        case Action::ToggleMagnifier: return window::toggle_magnifier_window(app);
        case Action::ToggleSpotlight: return window::toggle_spotlight_window(app);
        case Action::ToggleCountdown: return window::toggle_countdown_window(app);
        default: return switch_tool(app, name, !entry || entry->expands_toolbar);
    }
}

void on_canvas_hotkey(const fw::AppHandle& app, const std::string& name) {
    const HotkeyEntry* entry = find_hotkey(name);
    if (!entry || entry->registration != Registration::WhileCanvas) return;
    if (entry->action == Action::SaveScreenshot) return command::save_screenshot(app);
    switch_tool(app, name, false);
}

void on_cursor_toggle_hotkey(const fw::AppHandle& app) {
    command::start_cursor_toggle(app, app.state<mouse::MouseState>(), log_target);
}

}  // namespace tavrel_desktop::hotkey
