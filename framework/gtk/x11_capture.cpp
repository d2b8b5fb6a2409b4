// Monitors (RandR), screen capture (MIT-SHM, plain GetImage as the fallback; composed
// without our protected windows when one is in the way) and the text-scale setting.
#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrandr.h>
#include <gio/gio.h>

#include <cstring>

#include "fw/failure.h"
#include "x11_compose.h"
#include "x11_desktop.h"

namespace fw::gtk {
namespace {

// The image's rows as tightly packed B, G, R, X bytes.
Image to_bgrx(XImage* image) {
    Image out;
    out.width = static_cast<uint32_t>(image->width);
    out.height = static_cast<uint32_t>(image->height);
    out.stride = out.width * 4;
    out.format = PixelFormat::Bgrx8;
    out.pixels.resize(std::size_t{out.stride} * out.height);
    for (uint32_t row = 0; row < out.height; ++row)
        std::memcpy(out.pixels.data() + std::size_t{row} * out.stride,
                    image->data + std::size_t{row} * static_cast<std::size_t>(image->bytes_per_line),
                    out.stride);
    return out;
}

std::optional<Image> capture_shm(Display* d, Drawable from, int x, int y, unsigned w, unsigned h) {
    if (!XShmQueryExtension(d)) return std::nullopt;
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)),
                                    static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))),
                                    ZPixmap, nullptr, &segment, w, h);
    if (!image) return std::nullopt;
    std::optional<Image> out;
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * h;
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid >= 0) {
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        if (segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &segment)) {
            if (XShmGetImage(d, from, image, x, y, AllPlanes) && image->bits_per_pixel == 32)
                out = to_bgrx(image);
            XShmDetach(d, &segment);
            XSync(d, False);
        }
        if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        shmctl(segment.shmid, IPC_RMID, nullptr);
    }
    image->data = nullptr;
    XDestroyImage(image);
    return out;
}

std::optional<Image> read_drawable(Display* d, Drawable from, const Area& area) {
    auto image = capture_shm(d, from, area.x, area.y, area.width, area.height);
    if (image) return image;
    XImage* plain = XGetImage(d, from, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (plain && plain->bits_per_pixel == 32) image = to_bgrx(plain);
    if (plain) XDestroyImage(plain);
    return image;
}

// Where nothing can be composed (a server without Composite), our protected windows'
// parts of the picture are blacked out: what is under them is lost, they are not shown.
void black_out(Image& image, const Area& area, const std::vector<Area>& parts) {
    for (const Area& part : parts)
        for (unsigned row = 0; row < part.height; ++row)
            std::memset(image.pixels.data() +
                            static_cast<std::size_t>(part.y - area.y + static_cast<int>(row)) * image.stride +
                            static_cast<std::size_t>(part.x - area.x) * 4,
                        0, std::size_t{part.width} * 4);
}

// The screen's picture of `area`; where one of our protected windows is, composed from the
// other windows. Outside those parts the screen itself is read, so the desktop's own
// background and what a compositing manager draws stay in the picture.
std::optional<Image> read_screen(Display* d, const Area& area, const std::set<Hwnd>& protected_own,
                                 bool redirected) {
    // Leaving out a window manager's frame with its window: the frame shows its title.
    std::set<::Window> left_out;
    for (Hwnd window : protected_own)
        if (const ::Window top = top_level_of(d, window)) left_out.insert(top);
    std::vector<Area> parts;
    for (const Area& rect : viewable_rects(d, left_out))
        if (const Area part = intersection(rect, area); !empty(part)) parts.push_back(part);
    if (parts.empty() || !redirected) {
        auto image = read_drawable(d, DefaultRootWindow(d), area);
        if (image) black_out(*image, area, parts);
        return image;
    }
    const Pixmap composed = compose_area(d, area, parts, left_out);
    auto image = read_drawable(d, composed, {0, 0, area.width, area.height});
    XFreePixmap(d, composed);
    return image;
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
                       {info[i].x, info[i].y}, scale_.load()});
        if (name) XFree(name);
    }
    if (info) XRRFreeMonitors(info);
    x_.sync_errors();
    return out;
}

std::optional<Monitor> X11Desktop::monitor_from_point(Point point) {
    for (const Monitor& m : monitors()) {
        if (point.x >= m.position.x && point.y >= m.position.y &&
            point.x < m.position.x + static_cast<int32_t>(m.size.width) &&
            point.y < m.position.y + static_cast<int32_t>(m.size.height))
            return m;
    }
    return std::nullopt;
}

Image X11Desktop::capture_monitor(const Monitor& monitor) {
    return capture_area(monitor.position.x, monitor.position.y, monitor.size.width,
                        monitor.size.height);
}

Image X11Desktop::capture_area(int x, int y, unsigned width, unsigned height) {
    if (width == 0 || height == 0) fail("capture of an empty area");
    const std::set<Hwnd> protected_own = protected_windows();
    auto lock = x_.lock();
    auto image = read_screen(x_.display(), {x, y, width, height}, protected_own, redirected_);
    x_.sync_errors();
    if (!image) fail("the screen could not be captured");
    return std::move(*image);
}

double X11Desktop::text_scale_factor() {
    // The desktop's text scaling, where a desktop publishes one (GNOME's setting).
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE) : nullptr;
    if (!schema) return 1.0;
    const bool has_key = g_settings_schema_has_key(schema, "text-scaling-factor");
    g_settings_schema_unref(schema);
    if (!has_key) return 1.0;
    GSettings* settings = g_settings_new("org.gnome.desktop.interface");
    const double factor = g_settings_get_double(settings, "text-scaling-factor");
    g_object_unref(settings);
    return factor > 0 ? factor : 1.0;
}

}  // namespace fw::gtk
