// Sizes, positions, monitors and drags. GTK counts in logical pixels (physical / GDK
// scale); the framework's requests and queries here are in physical pixels.
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "fw/window_drag.h"
#include "gtk_backend.h"

namespace fw::gtk {
namespace {

// Carries out the geometry part of GtkBackend with GTK and GDK calls. Methods that take an id look
// up the NativeWindow with at, then divide incoming physical values by the window's whole-number
// scale or multiply outgoing ones by it. set_position and center also clear hidden_at, so that an
// earlier remembered place does not override the new one. apply_own_window_request translates a
// request with Win32-style flags into calls of the class's own setters, so it follows the same
// rules.
int scale_of(const NativeWindow& window) { return gtk_widget_get_scale_factor(window.window); }

Monitor to_monitor(GdkMonitor* monitor) {
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    const char* model = gdk_monitor_get_model(monitor);
    // GDK may know no model, and a std::string must not be built from null. The area is logical:
    // 1920 by 1080 at scale 2 is reported as 3840 by 2160.
    return {model ? std::optional<std::string>(model) : std::nullopt,
            {static_cast<uint32_t>(area.width * scale), static_cast<uint32_t>(area.height * scale)},
            {area.x * scale, area.y * scale},
            static_cast<double>(scale)};
}

// A window that is not realized has no GdkWindow and falls back to the primary monitor. A display
// may have no primary one either, so callers must check for null.
GdkMonitor* monitor_of(const NativeWindow& window) {
    GdkDisplay* display = gtk_widget_get_display(window.window);
    GdkWindow* gdk = gtk_widget_get_window(window.window);
    GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(display, gdk) : nullptr;
    return monitor ? monitor : gdk_display_get_primary_monitor(display);
}

}  // namespace

void GtkBackend::set_size(uint64_t id, PhysicalSize size) {
    NativeWindow& window = at(id);
    const int scale = scale_of(window);
    const int width = std::max(1, static_cast<int>(size.width) / scale);
    const int height = std::max(1, static_cast<int>(size.height) / scale);
    resize_window(window, width, height);
    publish(window);
    place(window);
    update_management(window);
}

void GtkBackend::set_position(uint64_t id, PhysicalPosition position) {
    NativeWindow& window = at(id);
    const int scale = scale_of(window);
    window.hidden_at.reset();  // the new place holds for the next showing too
    window.requested_at = std::pair{position.x / scale, position.y / scale};
    place(window);
    update_management(window);
    if (window.unmanaged) raise_in_band(window);
}

// Size and place go in one request: window managers keep a window on its monitor with the
// size it has when a move arrives (mutter) or when it is mapped (openbox), so a move made
// before the new size is applied would be cut back to fit the old one.
void GtkBackend::place(NativeWindow& window) {
    if (!window.requested_at) return;
    const auto [x, y] = *window.requested_at;
    // GTK applies a move of an unmapped window when it maps it, but not when it maps it
    // again (after it was made unmanaged): the X window is placed at once too.
    if (!gtk_widget_get_mapped(window.window)) gtk_window_move(window.gtk_window(), x, y);
    if (GdkWindow* gdk = gtk_widget_get_window(window.window))
        gdk_window_move_resize(gdk, x, y, window.width, window.height);
}

void GtkBackend::center(uint64_t id) {
    NativeWindow& window = at(id);
    GdkMonitor* monitor = monitor_of(window);
    if (!monitor) return;
    GdkRectangle area{};
    gdk_monitor_get_geometry(monitor, &area);
    window.hidden_at.reset();
    window.requested_at = std::pair{area.x + (area.width - window.width) / 2,
                                    area.y + (area.height - window.height) / 2};
    place(window);
}

// The window follows the pointer itself, not through the window manager's move: a drag
// then ends where the drag's rule puts it, also a quick one whose button came up before
// the page asked (the window manager would wait for a release that has already happened).
void GtkBackend::start_dragging(uint64_t id) {
    NativeWindow& window = at(id);
    if (!window.pressed_at) return;
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window.window));
    GdkDevice* pointer = gdk_seat_get_pointer(seat);
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    GdkModifierType state{};
    gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &state);
    window.dragged_from = inner_position(id);
    follow_drag(id, x, y, (state & GDK_BUTTON1_MASK) != 0);
}

void GtkBackend::follow_drag(uint64_t id, double x, double y, bool held) {
    NativeWindow& window = at(id);
    if (!window.dragged_from) return;
    drag_to(window, x, y);
    if (!held) window.dragged_from.reset();
}

void GtkBackend::drag_to(NativeWindow& window, double x, double y) {
    const int scale = scale_of(window);
    const auto travel = [scale](double now, double then) {
        return static_cast<int32_t>(std::lround((now - then) * scale));
    };
    // The monitor nearest the point when none holds it.
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(gtk_widget_get_display(window.window),
                                                           static_cast<int>(std::floor(x)),
                                                           static_cast<int>(std::floor(y)));
    if (!monitor) return;
    const PhysicalPosition moved{travel(x, window.pressed_at->first),
                                 travel(y, window.pressed_at->second)};
    const PhysicalSize size{static_cast<uint32_t>(window.width * scale),
                            static_cast<uint32_t>(window.height * scale)};
    set_position(window.id, dragged_to(*window.dragged_from, moved, size, to_monitor(monitor)));
}

double GtkBackend::scale_factor(uint64_t id) { return scale_of(at(id)); }

PhysicalPosition GtkBackend::inner_position(uint64_t id) {
    NativeWindow& window = at(id);
    GdkWindow* gdk = gtk_widget_get_window(window.window);
    int x = 0, y = 0;
    // A hidden window is where it will be shown again: GTK reads a window hidden after a move
    // made while it was shown as at 0,0.
    if (gdk && gtk_widget_get_mapped(window.window))
        gdk_window_get_origin(gdk, &x, &y);
    else if (window.requested_at)
        std::tie(x, y) = *window.requested_at;
    else if (window.hidden_at)
        std::tie(x, y) = *window.hidden_at;
    else
        gtk_window_get_position(window.gtk_window(), &x, &y);
    const int scale = scale_of(window);
    return {x * scale, y * scale};
}

PhysicalSize GtkBackend::inner_size(uint64_t id) {
    const NativeWindow& window = at(id);
    const int scale = scale_of(window);
    // The stored width and height are logical, so the result is always a multiple of the scale.
    return {static_cast<uint32_t>(window.width * scale), static_cast<uint32_t>(window.height * scale)};
}

std::optional<Monitor> GtkBackend::current_monitor(uint64_t id) {
    GdkMonitor* monitor = monitor_of(at(id));
    if (!monitor) return std::nullopt;
    return to_monitor(monitor);
}

std::vector<Monitor> GtkBackend::available_monitors() {
    GdkDisplay* display = gdk_display_get_default();
    std::vector<Monitor> out;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        out.push_back(to_monitor(gdk_display_get_monitor(display, i)));
    return out;
}

RawHandle GtkBackend::native_handle(uint64_t id) {
    GdkWindow* gdk = gtk_widget_get_window(at(id).window);
    // Without an X window of its own the window has no handle the desktop calls accept.
    if (!gdk || !GDK_IS_X11_WINDOW(gdk)) return {HandleKind::Other, 0};
    return {HandleKind::Win32, gdk_x11_window_get_xid(gdk)};
}

void GtkBackend::apply_own_window_request(const OwnWindowRequest& intent) {
    const auto it = std::ranges::find_if(windows_, [&](const auto& entry) {
        GdkWindow* gdk = gtk_widget_get_window(entry.second->window);
        return gdk && gdk_x11_window_get_xid(gdk) == intent.window;
    });
    if (it == windows_.end()) return;
    const uint64_t id = it->first;
    NativeWindow& window = *it->second;
    if (intent.showing == Showing::Hidden) set_visible(id, false);
    if (intent.position) set_position(id, {intent.position->x, intent.position->y});
    if (intent.size) set_size(id, *intent.size);
    const Restacked stacked = restack(window.always_on_top, intent.stacking);
    if (intent.stacking == Stacking::Topmost || intent.stacking == Stacking::NotTopmost)
        set_always_on_top(id, stacked.topmost);
    if (intent.showing == Showing::Shown) set_visible(id, true);
    if (stacked.raised) raise_in_band(window);
    if (intent.activate && is_visible(id)) set_focus(id);
}

}  // namespace fw::gtk
