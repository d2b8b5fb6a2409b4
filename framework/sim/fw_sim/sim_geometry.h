#pragma once
// How the simulated desktop turns a window's logical settings into physical pixels.
//
// A logical position (x, y) lands on the first monitor (in list order) whose physical
// rectangle holds (x × s, y × s) for that monitor's own factor s; when none does, the
// first monitor's factor is used. A window's sizes are then its logical sizes × s. With
// no position, a window is placed at the first monitor's corner plus 64 × s pixels.
// Values are rounded half away from zero and saturated to the 32-bit range.
#include <cstdint>
#include <optional>
#include <vector>

#include "fw/geometry.h"
#include "fw/window_builder.h"

namespace fw::sim {

struct Placement {
    PhysicalPosition position;
    PhysicalSize size;
    double scale_factor = 1.0;
};

int32_t to_pixels(double value);
uint32_t to_size_pixels(double value);
bool monitor_holds(const Monitor& monitor, PhysicalPosition point);

/// Where a window built with `builder` appears (builder.center is applied too).
Placement place_window(const WindowBuilder& builder, const std::vector<Monitor>& monitors);

/// The position that centres `size` on `monitor`.
PhysicalPosition centre_on(const Monitor& monitor, PhysicalSize size);

}  // namespace fw::sim
