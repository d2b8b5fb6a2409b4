#pragma once
// Switching the toolbar's tool from the host (a hotkey, the tray menu).
#include <string_view>

#include "fw/app.h"

namespace tavrel_desktop::command {

/// Runs switchTool with `name` in the toolbar window, first expanding the toolbar when
/// `expand_first` (the tool is switched whether or not it could expand). Without a toolbar
/// window nothing happens, and the toolbar is not expanded.
void switch_toolbar_tool(const fw::AppHandle& app, std::string_view name, bool expand_first);

}  // namespace tavrel_desktop::command
