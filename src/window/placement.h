#pragma once
// Placing a window over one whole monitor.
#include "fw/geometry.h"
#include "fw/window.h"

namespace tavrel_desktop::window {

/// Sets the window's size to the monitor's and then its position to the monitor's, both
/// in physical pixels.
void fit_to_monitor(const fw::Window& window, const fw::Monitor& monitor);

}  // namespace tavrel_desktop::window
