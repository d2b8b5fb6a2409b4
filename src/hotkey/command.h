/*
 * Declares the typed functions behind the hotkey task bodies. Names and chords come in as string
 * views that are only borrowed for the call, while rows are returned by value and belong to the
 * caller.
 */
#pragma once
// The hotkey commands: thin layers over the table and registration.
#include <optional>
#include <string_view>
#include <vector>

#include "fw/app.h"
#include "hotkey/hotkey_row.h"

namespace tavrel_desktop::hotkey {

std::vector<Hotkey> hotkey_list(const fw::AppHandle& app);
Hotkey hotkey_get(const fw::AppHandle& app, std::string_view name);
// Returns nothing; reading the row again shows whether the chord was in conflict.
void hotkey_register(const fw::AppHandle& app, std::string_view name, std::string_view value);
void hotkey_unregister(const fw::AppHandle& app, std::string_view name);
std::vector<Hotkey> hotkey_reset(const fw::AppHandle& app,
                                 const std::optional<std::vector<Hotkey>>& hotkeys);

}  // namespace tavrel_desktop::hotkey
