#include "hotkey/actions.h"

#include <chrono>
#include <string_view>

#include "command/pointer.h"
#include "command/save_screenshot.h"
#include "command/switch_tool.h"
#include "fw/clock.h"
#include "hotkey/catalogue.h"
#include "hotkey/chords.h"
#include "mouse/mouse_state.h"
#include "window/countdown.h"
#include "window/overlays.h"
#include "window/page_scripts.h"

namespace tavrel_desktop::hotkey {

void on_screenshot_hotkey(const fw::AppHandle& app) {
    using namespace std::chrono_literals;
    if (window::clear_canvas(app)) app.clock().sleep_for(200ms);
    window::create_screenshot_window(app);
}

void on_tool_hotkey(const fw::AppHandle& app, const std::string& name) {
    // A name outside the catalogue (one a page registered) switches to it, expanding first.
    const HotkeyEntry* entry = find_hotkey(name);
    switch (entry ? entry->action : Action::SwitchTool) {
        case Action::ToggleMagnifier: return window::toggle_magnifier_window(app);
        case Action::ToggleSpotlight: return window::toggle_spotlight_window(app);
        case Action::ToggleCountdown: return window::toggle_countdown_window(app);
        default: return command::switch_toolbar_tool(app, name, !entry || entry->expands_toolbar);
    }
}

void on_canvas_hotkey(const fw::AppHandle& app, const std::string& name) {
    const HotkeyEntry* entry = find_hotkey(name);
    if (!entry || entry->registration != Registration::WhileCanvas) return;
    if (entry->action == Action::SaveScreenshot) return command::save_screenshot(app);
    command::switch_toolbar_tool(app, name, false);
}

void on_cursor_toggle_hotkey(const fw::AppHandle& app) {
    command::start_cursor_toggle(app, app.state<mouse::MouseState>(), log_target);
}

}  // namespace tavrel_desktop::hotkey
