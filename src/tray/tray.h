#pragma once
// The tray icon's menu, its events and quitting.
#include "fw/app.h"
#include "fw/tray.h"

namespace tavrel_desktop::tray {

fw::TrayMenu build_tray_menu();
void handle_tray_event(const fw::AppHandle& app, const fw::TrayEvent& event);
/// What quitting does before the process ends: closes every window, releases the
/// shortcuts, restores the pointer, logs. A restart for an update does the same.
void prepare_quit(const fw::AppHandle& app);
/// Closes every window, releases the shortcuts, restores the pointer and ends with 0.
[[noreturn]] void quit_app(const fw::AppHandle& app);

}  // namespace tavrel_desktop::tray
