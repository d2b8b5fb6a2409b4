#pragma once
// Where a window that the presenter drags by its page goes, on either desktop.
#include "fw/geometry.h"

namespace fw {

/// The place of a dragged window: where it was when the drag began, moved by the
/// pointer's travel since the press, then moved as little as it takes to lie wholly on
/// `monitor`, the monitor under the pointer. A window larger than the monitor keeps its
/// top-left corner on the monitor's. Physical pixels.
PhysicalPosition dragged_to(PhysicalPosition from, PhysicalPosition travel, PhysicalSize size,
                            const Monitor& monitor);

}  // namespace fw
