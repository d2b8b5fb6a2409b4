#pragma once
// Saving the monitor under the pointer, drawings included, as a JPEG file the presenter
// names, with the pointer overlay and the toolbar left out of the picture.
#include <chrono>
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::command {

/// "tavrel_" + the local time as "%Y-%m-%d_%H-%M-%S" + ".jpeg".
std::string default_screenshot_name(std::chrono::system_clock::time_point when);

/// The save flow: dialog, protect, wait 500 ms, capture, unprotect, notify. A cancelled
/// dialog ends it with nothing changed. Runs on the main thread.
void save_screenshot(const fw::AppHandle& app);

}  // namespace tavrel_desktop::command
