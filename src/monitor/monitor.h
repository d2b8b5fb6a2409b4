#pragma once
// The monitor the presenter is working on, taken to be the one under the pointer. The
// full-screen windows (canvas, spotlight, magnifier, screen zoom) open there.
#include <vector>

#include "fw/app.h"
#include "fw/geometry.h"
#include "fw/native.h"

namespace tavrel_desktop::monitor {

/// The monitor under the pointer, asked through the window `canvas`. Raises a Failure when
/// the canvas is absent, a window query fails, the monitor list is empty or a monitor that
/// is tested has a scale factor that is not a positive normal number.
fw::Monitor monitor_at_cursor(const fw::AppHandle& app);

/// The same, given the canvas window itself.
fw::Monitor monitor_at_cursor(const fw::Window& canvas);

/// The rule itself: the first monitor, in list order, whose physical rectangle holds the
/// pointer's physical position (left and top edges inside, right and bottom edges
/// outside); with one monitor, or when none holds it, the first. Pointer and rectangles
/// are compared in physical pixels so that monitors of different scale factors cannot
/// disagree about where the pointer is.
fw::Monitor monitor_holding(const std::vector<fw::Monitor>& monitors, fw::Point pointer);

}  // namespace tavrel_desktop::monitor
