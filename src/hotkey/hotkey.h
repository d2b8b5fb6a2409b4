#pragma once
// Registering the hotkeys with the global shortcut manager, and keeping each row's
// `conflict` flag in the table: true when the last attempt to register its chord failed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/app.h"
#include "hotkey/hotkey_row.h"

namespace tavrel_desktop::hotkey {

// The register routines: an empty chord, or one registered already (by any handler), is a
// success that registers nothing; otherwise the chord is registered with a handler of the
// routine's kind. True on success.
bool register_screenshot_hotkey(const fw::AppHandle& app, const std::string& chord);
bool register_cursor_toggle_hotkey(const fw::AppHandle& app, const std::string& chord);
bool register_tool_hotkey(const fw::AppHandle& app, std::string name, const std::string& chord);

/// Registers the 19 hotkeys that work at all times, each whatever the others gave. True
/// only when all of them succeeded.
bool register_all_hotkeys(const fw::AppHandle& app);
/// Registers one chord for a name (or nothing, for the canvas names, `hotkey_screenshot_copy`
/// and a one-byte chord of a single-key name) and stores the row with its conflict flag.
void register_hotkey(const fw::AppHandle& app, std::string_view name, std::string_view chord);
/// Stores the row without a chord, then unregisters its old chord when it is registered.
void unregister_hotkey(const fw::AppHandle& app, std::string_view name);
/// Unregisters every chord, resets the table (to the built-in rows, or by the list) and
/// registers the 19 again. Returns the table afterwards.
std::vector<Hotkey> reset_hotkeys(const fw::AppHandle& app,
                                  const std::optional<std::vector<Hotkey>>& hotkeys);
/// Registers (on) or unregisters (off) the canvas hotkeys, which work while it is shown.
void set_canvas_hotkeys(const fw::AppHandle& app, bool on);

}  // namespace tavrel_desktop::hotkey
