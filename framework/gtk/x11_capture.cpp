// Monitors (RandR), screen capture (MIT-SHM, plain GetImage as the fallback; without our
// protected windows when one is in the way).
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>
#include <memory>

#include "fw/failure.h"
#include "x11_compose.h"
#include "x11_desktop.h"
#include "x11_painted_without.h"
#include "x11_shm_image.h"

namespace fw::gtk {
namespace {

// `area` of `from` into `out`: through the kept shared memory, else with a plain GetImage.
bool read_drawable(Display* d, ShmImage& shm, Drawable from, const Area& area, Image& out) {
    if (shm.read(from, area.x, area.y, area.width, area.height, out)) return true;
    XImage* plain = XGetImage(d, from, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    const bool read = plain && plain->bits_per_pixel == 32;
    if (read) copy_bgrx(*plain, out);
    if (plain) XDestroyImage(plain);
    return read;
}

// Where nothing can be composed (a server without Composite), our protected windows'
// parts of the picture are blacked out: what is under them is lost, they are not shown.
void black_out(Image& image, const Area& area, const std::vector<Area>& parts) {
    for (const Area& part : parts)
        for (unsigned row = 0; row < part.height; ++row)
            std::memset(
                image.pixels.data() +
                    static_cast<std::size_t>(part.y - area.y + static_cast<int>(row)) * image.stride +
                    static_cast<std::size_t>(part.x - area.x) * 4,
                0, std::size_t{part.width} * 4);
}

// The screen's picture of `area` without our protected windows: as the window manager
// paints it without them where it composites the screen itself; else composed from the
// other windows where they are, the screen itself read elsewhere, so the desktop's own
// background and what a compositing manager draws stay in the picture.
bool read_screen(Display* d, ShmImage& shm, std::unique_ptr<PaintedWithout>& painted_without,
                 const Area& area, const std::set<Hwnd>& protected_own, bool redirected, Image& out) {
    std::vector<LeftOut> covering;
    // Leaving out a window manager's frame with its window: the frame shows its title.
    std::set<::Window> left_out;
    std::vector<Area> parts;
    for (Hwnd window : protected_own) {
        const ::Window top = top_level_of(d, window);
        const auto rect = top ? viewable_rect(d, top) : std::nullopt;
        if (!rect) continue;
        if (const Area part = intersection(*rect, area); !empty(part)) {
            covering.push_back({window, part});
            left_out.insert(top);
            parts.push_back(part);
        }
    }
    const auto read_root = [&] { return read_drawable(d, shm, DefaultRootWindow(d), area, out); };
    bool read = false;
    // Its connection is opened for the first capture our windows are in the way of.
    if (!parts.empty() && !painted_without) painted_without = std::make_unique<PaintedWithout>();
    if (!parts.empty() && painted_without->read(covering, [&] { read = read_root(); })) return read;
    if (parts.empty() || !redirected) {
        read = read_root();
        if (read) black_out(out, area, parts);
        return read;
    }
    const Pixmap composed = compose_area(d, area, parts, left_out);
    read = read_drawable(d, shm, composed, {0, 0, area.width, area.height}, out);
    XFreePixmap(d, composed);
    return read;
}

}  // namespace

std::vector<Monitor> X11Desktop::monitors() {
    auto lock = x_.lock();
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(x_.display(), x_.root(), True, &count);
    std::vector<Monitor> out;
    for (int i = 0; i < count; ++i) {
        char* name = XGetAtomName(x_.display(), info[i].name);
        out.push_back({name ? std::optional<std::string>(name) : std::nullopt,
                       {static_cast<uint32_t>(info[i].width), static_cast<uint32_t>(info[i].height)},
                       {info[i].x, info[i].y},
                       scale_.load()});
        if (name) XFree(name);
    }
    if (info) XRRFreeMonitors(info);
    x_.sync_errors();
    return out;
}

std::optional<Monitor> X11Desktop::monitor_from_point_impl(Point point) {
    for (const Monitor& m : monitors()) {
        if (point.x >= m.position.x && point.y >= m.position.y &&
            point.x < m.position.x + static_cast<int32_t>(m.size.width) &&
            point.y < m.position.y + static_cast<int32_t>(m.size.height))
            return m;
    }
    return std::nullopt;
}

Image X11Desktop::capture_monitor_impl(const Monitor& monitor) {
    Image out;
    capture_monitor_into(monitor, out);
    return out;
}

void X11Desktop::capture_monitor_into_impl(const Monitor& monitor, Image& out) {
    const Area area{monitor.position.x, monitor.position.y, monitor.size.width, monitor.size.height};
    if (empty(area)) fail("capture of an empty area");
    const std::set<Hwnd> protected_own = protected_windows();
    auto lock = x_.lock();
    const bool read = read_screen(x_.display(), shm_, painted_without_, area, protected_own, redirected_,
                                  out);
    x_.sync_errors();
    if (!read) fail("the screen could not be captured");
}

}  // namespace fw::gtk
