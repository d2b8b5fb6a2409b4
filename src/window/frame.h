#pragma once
// The frame extension: the window's glass frame reaches over the whole client area, so a
// transparent page shows no border of its own.
#include "fw/window.h"

namespace tavrel_desktop::window {

/// Extends the frame with four zero margins; the desktop's answer is ignored.
void extend_frame(const fw::Window& window);

}  // namespace tavrel_desktop::window
