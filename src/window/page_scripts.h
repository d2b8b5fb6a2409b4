#pragma once
// The calls that the host runs in its pages (the page functions of docs/bridge.md).
#include <string>
#include <string_view>

#include "fw/app.h"
#include "fw/native.h"

namespace tavrel_desktop::window {

/// The canvas page's clearCanvas call.
inline constexpr char clear_canvas_script[] = "window.clearCanvas()";

/// The toolbar page's switchTool call with a tool's hotkey name; the name cannot break out
/// of the string.
std::string switch_tool_script(std::string_view name);

/// The magnifier's and the screen zoom's globals: the pointer in desktop coordinates
/// divided by the monitor's scale factor, and the capture file's path written as a
/// JavaScript string.
std::string overlay_init_script(fw::Point pointer, double scale_factor, const std::string& path);

/// Runs clearCanvas in the canvas window; false when there is none.
bool clear_canvas(const fw::AppHandle& app);

}  // namespace tavrel_desktop::window
