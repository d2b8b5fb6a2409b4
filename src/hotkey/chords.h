#pragma once
// The steps that registration takes with the global shortcut manager, each with its log
// line (target `tavrel_desktop::hotkey`).
#include <optional>
#include <string>
#include <string_view>

#include "fw/app.h"
#include "fw/shortcuts.h"

namespace tavrel_desktop::hotkey {

inline constexpr std::string_view log_target = "tavrel_desktop::hotkey";

enum class HandlerKind { Screenshot, CursorToggle, Tool, Canvas };

/// A handler that runs the action of its kind (hotkey/actions.h); `name` is the action
/// name that the tool and canvas kinds hold.
fw::GlobalShortcutManager::Handler make_handler(const fw::AppHandle& app, HandlerKind kind,
                                                std::string name = {});

/// Whether the chord is registered; none when the manager cannot tell (an unreadable chord).
std::optional<bool> is_chord_registered(const fw::AppHandle& app, const std::string& chord);

/// Registers a chord that is not registered yet and logs the outcome. True on success.
bool register_new_chord(const fw::AppHandle& app, const std::string& chord,
                        fw::GlobalShortcutManager::Handler handler);

/// Unregisters a registered chord and logs the outcome naming `shown`.
void unregister_chord(const fw::AppHandle& app, const std::string& chord, std::string_view shown);

}  // namespace tavrel_desktop::hotkey
