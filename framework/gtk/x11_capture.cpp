// Monitors (RandR), screen capture (MIT-SHM, plain GetImage as the fallback; without our
// protected windows when one is in the way).
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "fw/failure.h"
#include "x11_compose.h"
#include "x11_desktop.h"
#include "x11_painted_without.h"
#include "x11_shm_image.h"

namespace fw::gtk {
namespace {

// A picture read: the kept shared memory's image, or one of its own from a plain GetImage.
using ReadImage = std::unique_ptr<XImage, void (*)(XImage*)>;
void keep(XImage*) {}
void destroy(XImage* image) { XDestroyImage(image); }

// `area` of `from`: through the kept shared memory, else with a plain GetImage.
ReadImage read_drawable(Display* d, ShmImage& shm, Drawable from, const Area& area) {
    if (XImage* kept = shm.read(from, area.x, area.y, area.width, area.height)) return {kept, keep};
    XImage* plain = XGetImage(d, from, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (plain && plain->bits_per_pixel != 32) {
        XDestroyImage(plain);
        plain = nullptr;
    }
    return {plain, destroy};
}

// Where nothing can be composed (a server without Composite), our protected windows'
// parts of the picture are blacked out: what is under them is lost, they are not shown.
void black_out(XImage& image, const Area& area, const std::vector<Area>& parts) {
    for (const Area& part : parts)
        for (unsigned row = 0; row < part.height; ++row)
            std::memset(image.data +
                            static_cast<std::ptrdiff_t>(part.y - area.y + static_cast<int>(row)) *
                                image.bytes_per_line +
                            static_cast<std::ptrdiff_t>(part.x - area.x) * 4,
                        0, std::size_t{part.width} * 4);
}

ImageView view_of(const XImage& image) {
    return {static_cast<uint32_t>(image.width),
            static_cast<uint32_t>(image.height),
            static_cast<uint32_t>(image.bytes_per_line),
            PixelFormat::Bgrx8,
            reinterpret_cast<const uint8_t*>(image.data),
            static_cast<std::size_t>(image.bytes_per_line) * static_cast<std::size_t>(image.height)};
}

// The screen's picture of `area` without our protected windows: as the window manager
// paints it without them where it composites the screen itself; else composed from the
// other windows where they are, the screen itself read elsewhere, so the desktop's own
// background and what a compositing manager draws stay in the picture.
ReadImage read_screen(Display* d, ShmImage& shm, std::unique_ptr<PaintedWithout>& painted_without,
                      const Area& area, const std::set<Hwnd>& protected_own, bool redirected) {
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
    const auto read_root = [&] { return read_drawable(d, shm, DefaultRootWindow(d), area); };
    ReadImage read{nullptr, keep};
    // Its connection is opened for the first capture our windows are in the way of.
    if (!parts.empty() && !painted_without) painted_without = std::make_unique<PaintedWithout>();
    if (!parts.empty() && painted_without->read(covering, [&] { read = read_root(); })) return read;
    if (parts.empty() || !redirected) {
        read = read_root();
        if (read) black_out(*read, area, parts);
        return read;
    }
    const Pixmap composed = compose_area(d, area, parts, left_out);
    read = read_drawable(d, shm, composed, {0, 0, area.width, area.height});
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
    capture_monitor_with(monitor, [&](const ImageView& picture) { out = copy_of(picture); });
    return out;
}

void X11Desktop::capture_monitor_with_impl(const Monitor& monitor,
                                           const std::function<void(const ImageView&)>& use) {
    const Area area{monitor.position.x, monitor.position.y, monitor.size.width, monitor.size.height};
    if (empty(area)) fail("capture of an empty area");
    const std::set<Hwnd> protected_own = protected_windows();
    // The shared memory keeps the picture until `use` is done with it; the connection is
    // free for other calls meanwhile.
    std::scoped_lock picture(picture_mutex_);
    const ReadImage read = [&] {
        auto lock = x_.lock();
        ReadImage image = read_screen(x_.display(), shm_, painted_without_, area, protected_own,
                                      redirected_);
        x_.sync_errors();
        return image;
    }();
    if (!read) fail("the screen could not be captured");
    use(view_of(*read));
}

}  // namespace fw::gtk
