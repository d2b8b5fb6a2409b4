#pragma once
// The capture of the monitor under the pointer, and the capture file that the magnifier
// and the screen zoom show.
#include <string>

#include "fw/app.h"
#include "fw/desktop.h"

namespace tavrel_desktop::screenshot {

/// "screenshot.png" in the application's local data folder, which is created when
/// missing. Failure when the folder cannot be created.
std::string screenshot_path(const fw::AppHandle& app);

/// Captures the whole monitor under the pointer, one pixel per physical pixel, and writes
/// it to `path` in the format its extension names (PNG with alpha, JPEG at quality 75).
/// Failure when no monitor holds the pointer, the capture is refused or the file cannot be
/// written; a pointer that cannot be read counts as (0, 0).
void capture_screen_to(fw::DesktopServices& desktop, const std::string& path);

}  // namespace tavrel_desktop::screenshot
