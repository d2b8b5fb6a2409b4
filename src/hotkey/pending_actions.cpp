// Hotkey actions whose module has not landed yet. Each fails, so a press is logged by the
// failure hook and does nothing: nothing pretends to succeed. The actions' module replaces
// this file.
#include "fw/failure.h"
#include "hotkey/actions.h"

namespace tavrel_desktop::hotkey {

void on_screenshot_hotkey(const fw::AppHandle&) { fw::fail("on_screenshot_hotkey is not available yet"); }
void on_cursor_toggle_hotkey(const fw::AppHandle&) { fw::fail("on_cursor_toggle_hotkey is not available yet"); }
void on_tool_hotkey(const fw::AppHandle&, const std::string&) { fw::fail("on_tool_hotkey is not available yet"); }
void on_canvas_hotkey(const fw::AppHandle&, const std::string&) { fw::fail("on_canvas_hotkey is not available yet"); }

}  // namespace tavrel_desktop::hotkey
