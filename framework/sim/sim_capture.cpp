// Screen contents of the simulated desktop. A capture draws a checkerboard background,
// then other programs' visible windows, then ours (ordinary ones, then topmost ones, each
// band bottom to top) as filled rectangles, leaving out every content-protected window of
// ours, so that a test sees by its pixels what a capture left out. The pointer is never
// in the picture.
#include <algorithm>
#include <cmath>

#include "fw/failure.h"
#include "fw_sim/sim_desktop.h"

namespace fw::sim {

namespace {

// Paints the simulated screen into an image and reads pixels back. capture_monitor_impl() checks
// the request, sizes the image and has draw_locked() paint it from back to front, all under one
// lock, so the picture and its call record belong to the same desktop state. Colours depend only
// on a label or a position, so a test can work out the expected pixel and compare it with pixel().
constexpr int32_t tile = 16;
constexpr Rgb dark{40, 40, 40}, light{64, 64, 64};

// Rounds down where plain division rounds towards zero, which would make the tile around 0 twice
// as wide. With 16, both -1 and -16 give -1, and -17 gives -2.
int32_t floor_div(int32_t value, int32_t by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Does no bounds check: callers must keep x and y inside the image.
void put(Image& image, uint32_t x, uint32_t y, Rgb c) {
    uint8_t* p = image.pixels.data() + std::size_t{y} * image.stride + std::size_t{x} * 4;
    if (image.format == PixelFormat::Rgba8) {
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    } else {
        p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 255;
    }
}

void fill(Image& image, const Monitor& m, const Rect& r, Rgb c) {
    // Edges are moved to image coordinates in 64 bits, so the subtraction cannot overflow, then
    // clipped. On a monitor at x = 1920, a rectangle from 1900 to 2000 fills columns 0 to 79; one
    // wholly outside leaves the loops empty.
    int64_t left = std::max<int64_t>(r.left - int64_t{m.position.x}, 0);
    int64_t top = std::max<int64_t>(r.top - int64_t{m.position.y}, 0);
    int64_t right = std::min<int64_t>(r.right - int64_t{m.position.x}, image.width);
    int64_t bottom = std::min<int64_t>(r.bottom - int64_t{m.position.y}, image.height);
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x)
            put(image, static_cast<uint32_t>(x), static_cast<uint32_t>(y), c);
}

}  // namespace

Rgb SimDesktop::colour_of(const std::string& label) {
    uint32_t hash = 2166136261u;
    for (char c : label) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    // A fully saturated hue: never one of the background's greys.
    double h = static_cast<double>(hash % 360u) / 60.0;
    // The hue runs from 0 up to 6, and x is the channel that rises or falls within each sixth. A
    // remainder of 90 gives h = 1.5 and x = 0.5, hence (128, 255, 0). Two labels can share a hue.
    double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    auto channel = [](double v) { return static_cast<uint8_t>(std::lround(v * 255.0)); };
    return {channel(r), channel(g), channel(b)};
}

Rgb SimDesktop::background_at(int32_t x, int32_t y) {
    // Uses desktop coordinates, so the pattern runs on across monitors: (0, 0) is dark and (-1, 0)
    // is light.
    return ((floor_div(x, tile) + floor_div(y, tile)) & 1) != 0 ? light : dark;
}

Rgb SimDesktop::pixel(const Image& image, uint32_t x, uint32_t y) {
    const uint8_t* p = image.pixels.data() + std::size_t{y} * image.stride + std::size_t{x} * 4;
    if (image.format == PixelFormat::Rgba8) return {p[0], p[1], p[2]};
    return {p[2], p[1], p[0]};
}

// The caller must hold mutex_. Later fills cover earlier ones, so the order of the loops is the
// stacking order.
void SimDesktop::draw_locked(Image& image, const Monitor& m) const {
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            put(image, x, y,
                background_at(m.position.x + static_cast<int32_t>(x),
                              m.position.y + static_cast<int32_t>(y)));
    for (const auto& [hwnd, w] : foreign_)
        if (w.visible) fill(image, m, w.rect, colour_of(w.class_name + "|" + w.title));
    for (bool topmost : {false, true})
        for (uint64_t id : stacking_) {
            auto w = std::find_if(windows_.begin(), windows_.end(),
                                  [&](const SimWindow& s) { return s.id == id; });
            if (w == windows_.end() || w->always_on_top != topmost) continue;
            // A protected window is skipped rather than blacked out, so whatever lies beneath it
            // shows.
            if (w->visible && !w->minimized && !w->content_protected)
                fill(image, m, w->rect(), colour_of(w->label));
        }
}

Image SimDesktop::capture_monitor_impl(const Monitor& monitor) {
    std::lock_guard lock(mutex_);
    if (capture_fails_) fail("the screen capture was refused");
    // Position and size must both match a present monitor, so a Monitor value kept from before a
    // layout change is refused.
    bool known = std::any_of(monitors_.begin(), monitors_.end(), [&](const Monitor& m) {
        return m.position == monitor.position && m.size == monitor.size;
    });
    if (!known) fail("no such monitor to capture");
    Image image;
    image.width = monitor.size.width;
    image.height = monitor.size.height;
    image.stride = image.width * 4;
    image.format = capture_format_;
    // Widened before multiplying, so that a very large monitor does not wrap the byte count.
    image.pixels.resize(std::size_t{image.stride} * image.height);
    draw_locked(image, monitor);
    record_locked({{"call", "CaptureMonitor"},
                   {"x", monitor.position.x},
                   {"y", monitor.position.y},
                   {"width", monitor.size.width},
                   {"height", monitor.size.height}});
    return image;
}

}  // namespace fw::sim
