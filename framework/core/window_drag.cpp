// Where a dragged window goes.
#include "fw/window_drag.h"

#include <algorithm>

namespace fw {
namespace {

// The start of a span of `length` at `at`, moved into the span `room` long from `start`.
int32_t inside(int64_t at, uint32_t length, int32_t start, uint32_t room) {
    const int64_t last = int64_t{start} + room - length;
    return static_cast<int32_t>(std::max<int64_t>(start, std::min(at, last)));
}

}  // namespace

PhysicalPosition dragged_to(PhysicalPosition from, PhysicalPosition travel, PhysicalSize size,
                            const Monitor& monitor) {
    return {inside(int64_t{from.x} + travel.x, size.width, monitor.position.x, monitor.size.width),
            inside(int64_t{from.y} + travel.y, size.height, monitor.position.y, monitor.size.height)};
}

}  // namespace fw
