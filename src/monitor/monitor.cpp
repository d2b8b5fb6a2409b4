#include "monitor/monitor.h"

#include <cmath>
#include <cstdint>

#include "fw/desktop.h"
#include "fw/failure.h"
#include "window/labels.h"

namespace tavrel_desktop::monitor {
namespace {

/// A monitor record with such a factor is broken: its size in logical pixels means nothing.
void require_valid_scale(const fw::Monitor& monitor) {
    if (!std::isnormal(monitor.scale_factor) || monitor.scale_factor < 0)
        fw::fail("a monitor reports an invalid scale factor");
}

bool holds(const fw::Monitor& monitor, fw::Point point) {
    // 64-bit sums: a monitor at the far edge of the 32-bit range must not wrap around.
    const int64_t left = monitor.position.x, top = monitor.position.y;
    return left <= point.x && point.x < left + monitor.size.width && top <= point.y &&
           point.y < top + monitor.size.height;
}

fw::Point pointer_position(fw::DesktopServices& desktop) {
    fw::Point pointer{0, 0};
    // A pointer that cannot be read counts as standing at the desktop's origin.
    static_cast<void>(desktop.get_cursor_pos(pointer));
    return pointer;
}

}  // namespace

fw::Monitor monitor_holding(const std::vector<fw::Monitor>& monitors, fw::Point pointer) {
    if (monitors.empty()) fw::fail("no monitor is available");
    if (monitors.size() == 1) return monitors.front();
    for (const auto& monitor : monitors) {
        require_valid_scale(monitor);
        if (holds(monitor, pointer)) return monitor;
    }
    return monitors.front();
}

fw::Monitor monitor_at_cursor(const fw::Window& canvas) {
    const fw::Point pointer = pointer_position(canvas.app().desktop());
    return monitor_holding(canvas.available_monitors(), pointer);
}

fw::Monitor monitor_at_cursor(const fw::AppHandle& app) {
    const auto canvas = app.get_window(window::label::canvas);
    if (!canvas) fw::fail("the window canvas is absent");
    return monitor_at_cursor(*canvas);
}

}  // namespace tavrel_desktop::monitor
