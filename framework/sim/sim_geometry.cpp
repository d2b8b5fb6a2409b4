/*
 * Turns logical window geometry into physical pixels and chooses where a new window goes.
 * place_window picks a monitor and its scale first, then derives the size from that scale, and
 * centres last because centring needs the final size. The two rounding helpers clamp instead of
 * overflowing. The functions keep no state, so a result depends on the arguments alone.
 */
#include "fw_sim/sim_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::sim {

// NaN becomes 0 and large values stop at the int32_t limits, because casting a double outside the
// target range is undefined. Halves round away from zero: 151.5 gives 152 and -2.5 gives -3.
int32_t to_pixels(double value) {
    if (std::isnan(value)) return 0;
    double rounded = std::round(value);
    if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

// Sizes have no sign, so zero, negative values and NaN all become 0.
uint32_t to_size_pixels(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    double rounded = std::round(value);
    if (rounded >= std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(rounded);
}

bool monitor_holds(const Monitor& m, PhysicalPosition p) {
    int64_t right = int64_t{m.position.x} + m.size.width;
    int64_t bottom = int64_t{m.position.y} + m.size.height;
    return p.x >= m.position.x && p.x < right && p.y >= m.position.y && p.y < bottom;
}

PhysicalPosition centre_on(const Monitor& m, PhysicalSize size) {
    auto offset = [](uint32_t outer, uint32_t inner) {
        // Widening before the subtraction lets a window larger than its monitor get a negative
        // offset instead of an unsigned wrap: 800 outside and 1000 inside gives -100, so the
        // window sticks out equally on both sides.
        return static_cast<int32_t>((int64_t{outer} - int64_t{inner}) / 2);
    };
    return {m.position.x + offset(m.size.width, size.width),
            m.position.y + offset(m.size.height, size.height)};
}

Placement place_window(const WindowBuilder& builder, const std::vector<Monitor>& monitors) {
    Placement placement;
    const Monitor* home = monitors.empty() ? nullptr : &monitors.front();
    if (home != nullptr) placement.scale_factor = home->scale_factor;
    // This first position uses the front monitor's scale and stays only if the loop finds no
    // monitor that holds the point.
    if (builder.position) {
        placement.position = {to_pixels(builder.position->x * placement.scale_factor),
                              to_pixels(builder.position->y * placement.scale_factor)};
        for (const auto& m : monitors) {
            // The same logical point lands on different pixels at each scale, so every monitor is
            // tried with its own. With a 1920 wide monitor at scale 1.0 and a second one beside it
            // at 1.5, logical x 2000 misses the first and becomes 3000 on the second.
            PhysicalPosition p{to_pixels(builder.position->x * m.scale_factor),
                               to_pixels(builder.position->y * m.scale_factor)};
            if (monitor_holds(m, p)) {
                placement = {p, {}, m.scale_factor};
                home = &m;
                break;
            }
        }
    } else if (home != nullptr) {
        int32_t inset = to_pixels(64 * home->scale_factor);
        placement.position = {home->position.x + inset, home->position.y + inset};
    }
    double s = placement.scale_factor;
    LogicalSize logical = builder.inner_size.value_or(
        LogicalSize{WindowBuilder::default_width, WindowBuilder::default_height});
    // The minimum is applied per axis in logical units, before scaling: width 300 with a minimum
    // of 400 at scale 1.5 gives 600 pixels.
    if (builder.min_inner_size) {
        logical.width = std::max(logical.width, builder.min_inner_size->width);
        logical.height = std::max(logical.height, builder.min_inner_size->height);
    }
    placement.size = {to_size_pixels(logical.width * s), to_size_pixels(logical.height * s)};
    // Centring overrides a requested position, but that position has already chosen the monitor
    // and the scale.
    if (builder.center && home != nullptr) placement.position = centre_on(*home, placement.size);
    return placement;
}

}  // namespace fw::sim
