#pragma once
// The hotkey catalogue: every built-in hotkey once, with its default chord, when it is
// registered with the system and what a press does. The table, its registration groups
// and the pressed-key actions are all read from here.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tavrel_desktop::hotkey {

/// When a hotkey's chord is registered system-wide.
enum class Registration {
    AtStart,      ///< at start and after a reset; works at all times
    WhileCanvas,  ///< while the canvas is shown
    SingleKey,    ///< the canvas page listens itself; only a longer chord is registered
};

/// What a press does.
enum class Action {
    ZoomScreen,    ///< clears the canvas and opens the screen zoom
    ToggleCursor,  ///< shows or hides the pointer skin
    SwitchTool,    ///< switches the toolbar's tool to the hotkey's name
    ToggleMagnifier,
    ToggleSpotlight,
    ToggleCountdown,
    SaveScreenshot,
};

struct HotkeyEntry {
    std::string_view name;                  ///< persisted: append new names, never rename
    std::optional<std::string_view> chord;  ///< the built-in chord; none when it has none
    Registration registration;
    int rank;  ///< its place in its group's registration order
    Action action;
    bool expands_toolbar;  ///< a tool press expands the toolbar first
};

/// The 31 built-in hotkeys, in the table file's order.
std::span<const HotkeyEntry> hotkey_catalogue();

/// The group's hotkeys in the order in which they are registered.
std::vector<HotkeyEntry> hotkeys_registered(Registration when);

/// The catalogue's entry for a name; none for a name it does not hold.
const HotkeyEntry* find_hotkey(std::string_view name);

/// A name the pages may store that is never registered with the system.
inline constexpr std::string_view screenshot_copy_name = "hotkey_screenshot_copy";

}  // namespace tavrel_desktop::hotkey
