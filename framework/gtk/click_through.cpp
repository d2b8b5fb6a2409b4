// Click-through windows. An empty input shape alone lets clicks reach the window
// manager's frame under a managed window, so a click-through window is also
// override-redirect: the window manager leaves it alone, and stacking it is ours (it is
// raised when shown and moved). A mapped managed window becomes override-redirect only
// after the window manager has let go of it (taken it out of its frame), else the
// manager's late clean-up unmaps it again.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <utility>

#include "gtk_backend.h"

namespace fw::gtk {
namespace {

constexpr int remap_poll_ms = 10;
constexpr int remap_polls = 100;  // a second at most: a window manager that hangs

struct PendingRemap {
    GtkBackend* backend;
    uint64_t id;
    int polls = 0;
};

bool released_by_window_manager(GtkWidget* widget) {
    GdkWindow* gdk = gtk_widget_get_window(widget);
    Display* display = GDK_WINDOW_XDISPLAY(gdk);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    const bool ok = XQueryTree(display, GDK_WINDOW_XID(gdk), &root, &parent, &children, &count);
    if (children) XFree(children);
    return ok && parent == root;
}

gboolean poll_remap(gpointer data) {
    auto* pending = static_cast<PendingRemap*>(data);
    const bool last = ++pending->polls >= remap_polls;
    if (!pending->backend->finish_remap(pending->id, last)) return G_SOURCE_CONTINUE;
    delete pending;
    return G_SOURCE_REMOVE;
}

}  // namespace

void GtkBackend::apply_click_through(NativeWindow& window, bool on) {
    window.click_through = on;
    cairo_region_t* empty = on ? cairo_region_create() : nullptr;
    gtk_widget_input_shape_combine_region(window.window, empty);
    if (empty) cairo_region_destroy(empty);
    const bool mapped = gtk_widget_get_mapped(window.window);
    if (mapped) gtk_widget_hide(window.window);
    if (!mapped || !on) {
        // Not managed at the moment (unmapped, or override-redirect): change at once.
        gdk_window_set_override_redirect(gtk_widget_get_window(window.window), on);
        if (mapped) show_window(window);
        return;
    }
    window.remap_pending = true;
    window.show_after_remap = true;
    g_timeout_add(remap_poll_ms, poll_remap, new PendingRemap{this, window.id});
}

bool GtkBackend::finish_remap(uint64_t id, bool force) {
    NativeWindow* window = find(id);
    if (!window) return true;
    if (!force && !released_by_window_manager(window->window)) return false;
    window->remap_pending = false;
    gdk_window_set_override_redirect(gtk_widget_get_window(window->window), window->click_through);
    if (std::exchange(window->show_after_remap, false)) show_window(*window);
    return true;
}

}  // namespace fw::gtk
