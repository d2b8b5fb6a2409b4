#pragma once
// What a pressed hotkey does. Registration (hotkey/hotkey.h) builds one handler per chord
// that calls one of these on the main thread with the application handle and, for the tool
// and canvas kinds, the hotkey's action name.
#include <string>

#include "fw/app.h"

namespace tavrel_desktop::hotkey {

void on_screenshot_hotkey(const fw::AppHandle& app);
void on_cursor_toggle_hotkey(const fw::AppHandle& app);
void on_tool_hotkey(const fw::AppHandle& app, const std::string& name);
void on_canvas_hotkey(const fw::AppHandle& app, const std::string& name);

}  // namespace tavrel_desktop::hotkey
