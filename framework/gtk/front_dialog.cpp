// Our dialogs over our overlays. A window of ours that the taskbar lists (the settings, the
// update window, the save dialog and the questions it asks: windows the presenter answers,
// unlike the overlays that cover a monitor and the toolbar with its pop-ups) that takes the
// keyboard while an overlay is up comes in front of it, as an activated window comes to the
// top of the topmost band; an overlay shown or focused afterwards comes in front again.
// Window managers stack the windows they manage only against each other: the dialog in front
// is kept above (over the overlays they manage, which are kept above), and our unmanaged
// overlays are stacked under it (keep_band).
#include <gdk/gdkx.h>

#include <algorithm>

#include "gtk_backend.h"

namespace fw::gtk {
namespace {

// GDK hands the focus of a top-level window to an input-only child of its own, which it
// keeps no GdkWindow for: its parent is the top-level window.
GdkWindow* known_window(GdkDisplay* display, unsigned long xid) {
    Display* d = GDK_DISPLAY_XDISPLAY(display);
    for (int depth = 0; xid && depth < 2; ++depth) {
        if (GdkWindow* gdk = gdk_x11_window_lookup_for_display(display, xid)) return gdk;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, xid, &root, &parent, &children, &count)) return nullptr;
        if (children) XFree(children);
        xid = parent == root ? 0 : parent;
    }
    return nullptr;
}

GtkWindow* our_top_level(GdkDisplay* display, unsigned long xid) {
    GdkWindow* gdk = known_window(display, xid);
    if (!gdk) return nullptr;
    gpointer widget = nullptr;
    gdk_window_get_user_data(gdk_window_get_toplevel(gdk), &widget);
    return widget && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

bool is_dialog(GtkWindow* window) { return !gtk_window_get_skip_taskbar_hint(window); }

unsigned long xid_of(GtkWindow* window) {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    return gdk ? GDK_WINDOW_XID(gdk) : 0;
}

}  // namespace

NativeWindow* GtkBackend::native_of(GtkWindow* window) {
    const auto it = std::ranges::find_if(
        windows_, [&](const auto& entry) { return entry.second->gtk_window() == window; });
    return it == windows_.end() ? nullptr : it->second.get();
}

bool GtkBackend::overlay_shown() const {
    return std::ranges::any_of(windows_, [](const auto& entry) {
        return gtk_widget_get_mapped(entry.second->window) && covers_a_monitor(*entry.second);
    });
}

void GtkBackend::follow_focus(unsigned long focus) {
    if (focus == last_focus_) return;
    last_focus_ = focus;
    GtkWindow* window = our_top_level(gdk_display_get_default(), focus);
    if (!window) return;  // another program's: the order among ours stays
    if (is_dialog(window)) {
        if (xid_of(window) != front_dialog_ && overlay_shown()) bring_in_front(window);
        return;
    }
    const NativeWindow* native = native_of(window);
    if (native && covers_a_monitor(*native)) drop_front_dialog();
}

void GtkBackend::bring_in_front(GtkWindow* dialog) {
    drop_front_dialog();
    front_dialog_ = xid_of(dialog);
    // GTK's own dialogs ask for keep-above themselves or are kept over their parent.
    if (native_of(dialog)) gtk_window_set_keep_above(dialog, TRUE);
}

void GtkBackend::drop_front_dialog() {
    GtkWindow* dialog = front_dialog_ ? our_top_level(gdk_display_get_default(), front_dialog_) : nullptr;
    front_dialog_ = 0;
    if (const NativeWindow* native = dialog ? native_of(dialog) : nullptr)
        gtk_window_set_keep_above(dialog, native->always_on_top);
}

}  // namespace fw::gtk
