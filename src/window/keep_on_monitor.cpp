// Keeping a moved window wholly on one monitor.
#include "window/keep_on_monitor.h"

#include <algorithm>

namespace tavrel_desktop::window {
namespace {

// On a monitor that starts at 1920 and is 1920 wide, a length of 400 gives last = 3440: 3600
// becomes 3440 and 1900 becomes 1920. A length of 2000 gives last = 1840, below start; max is
// applied after min so that start wins there.
int32_t inside(int32_t at, uint32_t length, int32_t start, uint32_t room) {
    const int32_t last = start + static_cast<int32_t>(room) - static_cast<int32_t>(length);
    return std::max(start, std::min(at, last));
}

}  // namespace

fw::PhysicalPosition inside_monitor(const fw::Monitor& monitor, fw::PhysicalPosition position,
                                    fw::PhysicalSize size) {
    return {inside(position.x, size.width, monitor.position.x, monitor.size.width),
            inside(position.y, size.height, monitor.position.y, monitor.size.height)};
}

void keep_on_monitor(const fw::Window& window) {
    const auto monitor = window.current_monitor();
    if (!monitor) return;
    const fw::PhysicalPosition at = window.inner_position();
    const fw::PhysicalPosition wanted = inside_monitor(*monitor, at, window.inner_size());
    // A window already wholly inside gets no move request.
    if (wanted.x != at.x || wanted.y != at.y) window.set_position(wanted);
}

}  // namespace tavrel_desktop::window
