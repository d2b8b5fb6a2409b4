/*
 * Covers a monitor with two separate requests; if the first throws, the position stays untouched.
 */
#include "window/placement.h"

namespace tavrel_desktop::window {

void fit_to_monitor(const fw::Window& window, const fw::Monitor& monitor) {
    window.set_size(monitor.size);
    window.set_position(monitor.position);
}

}  // namespace tavrel_desktop::window
