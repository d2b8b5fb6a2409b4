#pragma once
// Keeping a moved window wholly on one monitor.
#include "fw/geometry.h"
#include "fw/window.h"

namespace tavrel_desktop::window {

/// The top-left corner that puts a window of `size` at `position` wholly inside
/// `monitor`, moving it as little as it can; a window larger than the monitor keeps its
/// top-left corner on the monitor's. Physical pixels.
fw::PhysicalPosition inside_monitor(const fw::Monitor& monitor, fw::PhysicalPosition position,
                                    fw::PhysicalSize size);

/// Puts a window that was moved (the toolbar dropped past a screen edge) back wholly on
/// the monitor that holds most of it.
void keep_on_monitor(const fw::Window& window);

}  // namespace tavrel_desktop::window
