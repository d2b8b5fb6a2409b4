#include "hotkey/catalogue.h"

#include <algorithm>
#include <array>

namespace tavrel_desktop::hotkey {
namespace {

constexpr auto none = std::nullopt;
constexpr auto at_start = Registration::AtStart;
constexpr auto while_canvas = Registration::WhileCanvas;
constexpr auto single_key = Registration::SingleKey;
constexpr auto tool = Action::SwitchTool;
constexpr bool expands = true;
constexpr bool stays = false;

// clang-format off
constexpr auto catalogue = std::to_array<HotkeyEntry>({
    {"hotkey_cursor_toggle",   "Ctrl+Alt+z", at_start,     1,  Action::ToggleCursor,    expands},
    {"hotkey_screenshot",      "Ctrl+1",     at_start,     0,  Action::ZoomScreen,      expands},
    {"hotkey_tool_darw",       "Ctrl+2",     at_start,     2,  tool,                    expands},
    {"hotkey_tool_rectangle",  "Ctrl+3",     at_start,     3,  tool,                    expands},
    {"hotkey_tool_arrow",      "Ctrl+4",     at_start,     4,  tool,                    expands},
    {"hotkey_tool_text",       "Ctrl+5",     at_start,     5,  tool,                    expands},
    {"hotkey_tool_note",       "Ctrl+6",     at_start,     6,  tool,                    expands},
    {"hotkey_tool_ellipse",    none,         at_start,     8,  tool,                    expands},
    {"hotkey_tool_line",       none,         at_start,     7,  tool,                    expands},
    {"hotkey_tool_cloud",      none,         at_start,     9,  tool,                    expands},
    {"hotkey_tool_highlight",  none,         at_start,     10, tool,                    expands},
    {"hotkey_tool_laser",      none,         at_start,     11, tool,                    expands},
    {"hotkey_tool_mouse",      "Ctrl+Space", while_canvas, 2,  tool,                    expands},
    {"hotkey_tool_select",     none,         at_start,     12, tool,                    expands},
    {"hotkey_tool_eraser",     none,         at_start,     13, tool,                    expands},
    {"hotkey_tool_magnifier",  "Ctrl+7",     at_start,     14, Action::ToggleMagnifier, expands},
    {"hotkey_tool_spotlight",  "Ctrl+8",     at_start,     15, Action::ToggleSpotlight, expands},
    {"hotkey_tool_whiteboard", "Ctrl+9",     at_start,     16, tool,                    expands},
    {"hotkey_tool_countdown",  "Ctrl+0",     at_start,     17, Action::ToggleCountdown, expands},
    {"hotkey_tool_undo",       "Ctrl+z",     while_canvas, 0,  tool,                    expands},
    {"hotkey_tool_clear",      "Alt+r",      while_canvas, 1,  tool,                    expands},
    {"hotkey_toolbar_toggle",  "Alt+z",      at_start,     18, tool,                    stays},
    {"hotkey_screenshot_save", "Ctrl+s",     while_canvas, 3,  Action::SaveScreenshot,  expands},
    {"hotkey_line_draw",       "s",          single_key,   0,  tool,                    stays},
    {"hotkey_line_dashed",     "x",          single_key,   1,  tool,                    stays},
    {"hotkey_color_red",       "r",          single_key,   2,  tool,                    stays},
    {"hotkey_color_yellow",    "y",          single_key,   3,  tool,                    stays},
    {"hotkey_color_blue",      "b",          single_key,   4,  tool,                    stays},
    {"hotkey_color_green",     "g",          single_key,   5,  tool,                    stays},
    {"hotkey_color_black",     "h",          single_key,   6,  tool,                    stays},
    {"hotkey_color_grey",      "w",          single_key,   7,  tool,                    stays},
});
// clang-format on

}  // namespace

std::span<const HotkeyEntry> hotkey_catalogue() { return catalogue; }

std::vector<HotkeyEntry> hotkeys_registered(Registration when) {
    std::vector<HotkeyEntry> group;
    std::copy_if(catalogue.begin(), catalogue.end(), std::back_inserter(group),
                 [when](const HotkeyEntry& entry) { return entry.registration == when; });
    std::sort(group.begin(), group.end(),
              [](const HotkeyEntry& a, const HotkeyEntry& b) { return a.rank < b.rank; });
    return group;
}

const HotkeyEntry* find_hotkey(std::string_view name) {
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [name](const HotkeyEntry& entry) { return entry.name == name; });
    return found == catalogue.end() ? nullptr : &*found;
}

}  // namespace tavrel_desktop::hotkey
