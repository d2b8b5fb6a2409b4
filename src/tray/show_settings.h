#pragma once
// Bringing the settings window forward, or opening it.
#include "fw/app.h"

namespace tavrel_desktop::tray {

/// Unminimizes, shows and focuses the settings window (each request must succeed); when it
/// is closed, opens it with no page name.
void show_settings_window(const fw::AppHandle& app);

}  // namespace tavrel_desktop::tray
