#pragma once
// Bringing the settings window forward, or opening it.
#include <optional>
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::tray {

/// Unminimizes, shows and focuses the settings window (each request must succeed), which
/// stays on the page it shows; when it is closed, opens it on `page` (none: the first page).
void show_settings_window(const fw::AppHandle& app,
                          const std::optional<std::string>& page = std::nullopt);

}  // namespace tavrel_desktop::tray
