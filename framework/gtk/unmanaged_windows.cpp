// Windows of ours that the window manager does not manage (override-redirect): it neither
// places, stacks nor focuses them, we do.
// - Click-through windows: an empty input shape alone lets clicks reach the window
//   manager's frame under a managed window. A manager that gives undecorated windows no
//   frame (mutter) keeps the click-through overlays that cover a monitor: it keeps
//   unmanaged windows over every window it manages, our dialogs too.
// - Undecorated windows that cover a monitor (the canvas, the magnifier, the screen zoom),
//   once the window manager is seen to lift such a window over keep-above ones: openbox
//   takes it for a full-screen window and lifts it, once focused, over every keep-above
//   window, so the canvas would cover our toolbar. Others (mutter) keep it in its place,
//   and keep raising a focused unmanaged window to the top: there it stays managed.
// Stacking keeps the host's two bands: a topmost one goes over every window, another
// directly over the highest managed window that is not kept above, that is under every
// keep-above window (HWND_NOTOPMOST's place). A window manager raising one of its windows
// puts it under its own keep-above windows, so over such an unmanaged window, as an
// activated window comes over a window that is not topmost.
// A mapped managed window becomes override-redirect only after the window manager has let
// go of it (taken it out of its frame), else the manager's late clean-up unmaps it again.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <utility>

#include "gtk_backend.h"
#include "x11_compose.h"

namespace fw::gtk {
namespace {

constexpr int remap_poll_ms = 10;
// Some window managers restack a while after they announce the new state (mutter at its
// next frame): a window seen over keep-above ones is looked at again after this.
constexpr int restack_settle_ms = 250;
constexpr int remap_polls = 100;  // a second at most: a window manager that hangs

struct PendingRemap {
    GtkBackend* backend;
    uint64_t id;
    int polls = 0;
};

Display* xdisplay_of(const NativeWindow& window) {
    return GDK_WINDOW_XDISPLAY(gtk_widget_get_window(window.window));
}

::Window xid_of(const NativeWindow& window) {
    GdkWindow* gdk = gtk_widget_get_window(window.window);
    return gdk ? GDK_WINDOW_XID(gdk) : 0;
}

bool released_by_window_manager(const NativeWindow& window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    const bool ok = XQueryTree(xdisplay_of(window), xid_of(window), &root, &parent, &children, &count);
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

std::vector<unsigned long> window_list(Display* d, ::Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* values = reinterpret_cast<unsigned long*>(data);
        out.assign(values, values + count);
    }
    if (data) XFree(data);
    return out;
}

bool kept_above(Display* d, ::Window client) {
    const Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    const auto states = window_list(d, client, "_NET_WM_STATE", XA_ATOM);
    return std::ranges::find(states, above) != states.end();
}

void stack_under(Display* d, ::Window window, ::Window sibling) {
    XWindowChanges changes{};
    changes.sibling = sibling;
    changes.stack_mode = Below;
    XConfigureWindow(d, window, CWSibling | CWStackMode, &changes);
}

// HWND_NOTOPMOST's place: over the highest managed window that is not kept above, or under
// every managed window when all are. The window manager may list the window still, just
// after it was made unmanaged.
template <class KeptAbove>
void stack_under_kept_above(Display* d, ::Window window, KeptAbove kept_above) {
    auto clients = window_list(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    std::erase(clients, window);
    if (clients.empty()) return static_cast<void>(XRaiseWindow(d, window));
    const auto highest = std::find_if(clients.rbegin(), clients.rend(),
                                      [&](unsigned long c) { return !kept_above(c); });
    XWindowChanges changes{};
    changes.sibling = top_level_of(d, highest == clients.rend() ? clients.front() : *highest);
    changes.stack_mode = highest == clients.rend() ? Below : Above;
    if (changes.sibling) XConfigureWindow(d, window, CWSibling | CWStackMode, &changes);
}

constexpr std::size_t nowhere = static_cast<std::size_t>(-1);

std::vector<::Window> root_children(Display* d) {  // bottom to top
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        out.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

// The events another client's restacking sends to the root (those of its children's
// structure, which GDK does not ask for and must not take for the root's own).
bool of_root_children(const XEvent& e, ::Window root) {
    switch (e.type) {
        case ConfigureNotify: return e.xconfigure.event == root && e.xconfigure.window != root;
        case CirculateNotify:
        case CreateNotify:
        case DestroyNotify:
        case GravityNotify:
        case MapNotify:
        case ReparentNotify:
        case UnmapNotify: return e.xany.window == root;
        default: return false;
    }
}

bool is_active_window_change(const XEvent& e, ::Window root) {
    return e.type == PropertyNotify && e.xproperty.window == root &&
           e.xproperty.atom == XInternAtom(e.xany.display, "_NET_ACTIVE_WINDOW", False);
}

GdkFilterReturn on_root_event(GdkXEvent* xevent, GdkEvent*, gpointer data) {
    const auto& e = *static_cast<XEvent*>(xevent);
    if (is_active_window_change(e, DefaultRootWindow(e.xany.display))) {
        static_cast<GtkBackend*>(data)->band_may_have_changed(0);
        return GDK_FILTER_CONTINUE;
    }
    if (!of_root_children(e, DefaultRootWindow(e.xany.display))) return GDK_FILTER_CONTINUE;
    if (e.type == ConfigureNotify || e.type == MapNotify)
        static_cast<GtkBackend*>(data)->band_may_have_changed(e.type == MapNotify ? e.xmap.window
                                                                                  : e.xconfigure.window);
    return GDK_FILTER_REMOVE;
}

gboolean on_property(GtkWidget*, GdkEventProperty* event, gpointer data) {
    if (event->atom == gdk_atom_intern_static_string("_NET_WM_STATE"))
        static_cast<GtkBackend*>(data)->band_may_have_changed(0);
    return FALSE;
}

}  // namespace

bool covers_a_monitor(const NativeWindow& window) {
    if (gtk_window_get_decorated(window.gtk_window())) return false;
    int x = 0, y = 0;
    if (window.requested_at)
        std::tie(x, y) = *window.requested_at;
    else
        gtk_window_get_position(window.gtk_window(), &x, &y);
    GdkDisplay* display = gtk_widget_get_display(window.window);
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkRectangle area{};
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
        if (area.x == x && area.y == y && area.width == window.width && area.height == window.height)
            return true;
    }
    return false;
}

// A window manager that lifts a window into a layer of its own may not restack anything
// (the window was at the top of the keep-above ones already): the state it sets on our
// window says it has carried out our request.
void GtkBackend::watch_state(NativeWindow& window) {
    gtk_widget_add_events(window.window, GDK_PROPERTY_CHANGE_MASK);
    g_signal_connect(window.window, "property-notify-event", G_CALLBACK(on_property), this);
}

// Window managers restack their windows against each other only: mutter puts a keep-above
// window straight over the normal window under it, so over an unmanaged window between,
// and a window it activates straight over the one under it, so maybe under one of ours.
// Every restacking by another client and every change of the active window is checked:
// our unmanaged windows go back into their band when they left it, and those that are not
// topmost under the window that has the focus (an activated window comes over them).
void GtkBackend::watch_band() {
    GdkWindow* root = gdk_get_default_root_window();
    Display* d = GDK_WINDOW_XDISPLAY(root);
    XWindowAttributes attributes{};
    XGetWindowAttributes(d, GDK_WINDOW_XID(root), &attributes);
    XSelectInput(d, GDK_WINDOW_XID(root),
                 attributes.your_event_mask | SubstructureNotifyMask | PropertyChangeMask);
    gdk_window_add_filter(root, on_root_event, this);
}

void GtkBackend::band_may_have_changed(unsigned long restacked) {
    const bool ours = std::ranges::any_of(windows_, [&](const auto& entry) {
        return entry.second->unmanaged && xid_of(*entry.second) == restacked;
    });
    if (ours || band_check_pending_) return;
    band_check_pending_ = true;
    g_idle_add(
        [](gpointer data) {
            static_cast<GtkBackend*>(data)->keep_band(false);
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkBackend::keep_band(bool settled) {
    band_check_pending_ = false;
    GdkDisplay* display = gdk_display_get_default();
    Display* d = GDK_DISPLAY_XDISPLAY(display);
    gdk_x11_display_error_trap_push(display);  // windows of other programs come and go
    const auto order = root_children(d);
    const auto place_of = [&](::Window w) {
        const auto it = std::ranges::find(order, w);
        return it == order.end() ? nowhere : static_cast<std::size_t>(it - order.begin());
    };
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    follow_focus(focus);
    const ::Window front_frame = front_dialog_ ? top_level_of(d, front_dialog_) : 0;
    const std::size_t front_at = front_frame ? place_of(front_frame) : nowhere;
    if (front_dialog_ && front_at == nowhere) drop_front_dialog();  // it is gone
    std::size_t lowest_kept_above = nowhere, highest_managed = 0, highest_under_front = 0;
    const auto clients = window_list(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    notice_frames(d, clients);
    for (unsigned long client : clients) {
        const std::size_t at = place_of(top_level_of(d, client));
        if (at == nowhere) continue;
        highest_managed = std::max(highest_managed, at);
        if (front_at != nowhere && at < front_at) highest_under_front = std::max(highest_under_front, at);
        if (in_top_band(d, client)) lowest_kept_above = std::min(lowest_kept_above, at);
    }
    const bool focus_managed = focus > PointerRoot &&
                               !std::ranges::any_of(windows_, [&](const auto& entry) {
                                   return entry.second->unmanaged && xid_of(*entry.second) == focus;
                               });
    const ::Window focused_frame = focus_managed ? top_level_of(d, focus) : 0;
    const std::size_t focused_at = focused_frame ? place_of(focused_frame) : nowhere;
    for (auto& [id, window] : windows_) {
        if (!gtk_widget_get_mapped(window->window)) continue;
        if (!window->unmanaged) {
            const std::size_t frame_at = place_of(top_level_of(d, xid_of(*window)));
            const bool lifted = !window->always_on_top && covers_a_monitor(*window) &&
                                lowest_kept_above != nowhere && frame_at != nowhere &&
                                frame_at > lowest_kept_above;
            if (lifted && !settled) {
                g_timeout_add(
                    restack_settle_ms,
                    [](gpointer data) {
                        static_cast<GtkBackend*>(data)->keep_band(true);
                        return G_SOURCE_REMOVE;
                    },
                    this);
            } else if (lifted) {
                lifts_full_screen_ = true;
                update_management(*window);
            }
            continue;
        }
        const std::size_t at = place_of(xid_of(*window));
        if (at == nowhere) continue;
        // A topmost overlay goes directly under the dialog in front, over the other windows.
        if (window->always_on_top && front_at != nowhere && covers_a_monitor(*window)) {
            if (at > front_at || at < highest_under_front) stack_under(d, xid_of(*window), front_frame);
        } else if (window->always_on_top ? at < highest_managed
                                         : lowest_kept_above != nowhere && at > lowest_kept_above) {
            raise_in_band(*window);
        } else if (!window->always_on_top && focused_at != nowhere && at > focused_at) {
            stack_under(d, xid_of(*window), focused_frame);
        }
    }
    gdk_x11_display_error_trap_pop_ignored(display);
}

// Our own windows by what the host asked last: the window manager's state may lag.
bool GtkBackend::in_top_band(Display* d, ::Window client) const {
    if (client == front_dialog_) return true;
    for (const auto& [id, window] : windows_)
        if (xid_of(*window) == client) return window->always_on_top;
    return kept_above(d, client);
}

// Overlays that cover a monitor stay with a window manager that neither frames nor lifts
// them: there an empty input shape lets the clicks through, and the manager stacks our
// dialogs over them.
bool GtkBackend::wants_unmanaged(const NativeWindow& window) const {
    if (covers_a_monitor(window))
        return lifts_full_screen_ || (window.click_through && !leaves_unframed_);
    return window.click_through;
}

// A mapped window of ours that the window manager lists while it is a child of the root:
// the manager gives undecorated windows no frame (mutter). (One that is being let go, back
// on the root, is unmapped.)
void GtkBackend::notice_frames(Display* d, const std::vector<unsigned long>& clients) {
    if (leaves_unframed_) return;
    leaves_unframed_ = std::ranges::any_of(clients, [&](unsigned long client) {
        return top_level_of(d, client) == client && std::ranges::any_of(windows_, [&](const auto& entry) {
                   const NativeWindow& window = *entry.second;
                   return xid_of(window) == client && !window.unmanaged &&
                          gtk_widget_get_mapped(window.window);
               });
    });
    if (!leaves_unframed_) return;
    for (auto& [id, window] : windows_) update_management(*window);
}

void GtkBackend::apply_click_through(NativeWindow& window, bool on) {
    window.click_through = on;
    cairo_region_t* empty = on ? cairo_region_create() : nullptr;
    gtk_widget_input_shape_combine_region(window.window, empty);
    if (empty) cairo_region_destroy(empty);
    update_management(window);
}

void GtkBackend::update_management(NativeWindow& window) {
    const bool unmanaged = wants_unmanaged(window);
    if (unmanaged == window.unmanaged || window.remap_pending) return;
    const bool mapped = gtk_widget_get_mapped(window.window);
    window.focus_after_remap = mapped && gtk_window_has_toplevel_focus(window.gtk_window());
    if (mapped) gtk_widget_hide(window.window);
    if (!mapped || !unmanaged) {
        // Not managed at the moment (unmapped, or override-redirect): change at once.
        window.unmanaged = unmanaged;
        gdk_window_set_override_redirect(gtk_widget_get_window(window.window), unmanaged);
        if (mapped) show_window(window);
        if (std::exchange(window.focus_after_remap, false)) set_focus(window.id);
        return;
    }
    window.remap_pending = true;
    window.show_after_remap = true;
    g_timeout_add(remap_poll_ms, poll_remap, new PendingRemap{this, window.id});
}

bool GtkBackend::finish_remap(uint64_t id, bool force) {
    NativeWindow* window = find(id);
    if (!window) return true;
    if (!force && !released_by_window_manager(*window)) return false;
    window->remap_pending = false;
    window->unmanaged = wants_unmanaged(*window);
    gdk_window_set_override_redirect(gtk_widget_get_window(window->window), window->unmanaged);
    if (std::exchange(window->show_after_remap, false)) show_window(*window);
    if (std::exchange(window->focus_after_remap, false)) set_focus(id);
    return true;
}

void GtkBackend::manage_before_mapping(NativeWindow& window) {
    if (gtk_widget_get_mapped(window.window)) return;
    window.unmanaged = wants_unmanaged(window);
    gdk_window_set_override_redirect(gtk_widget_get_window(window.window), window.unmanaged);
}

void GtkBackend::raise_in_band(NativeWindow& window) {
    if (!gtk_widget_get_mapped(window.window)) return;
    if (!window.unmanaged || window.always_on_top)
        return gdk_window_raise(gtk_widget_get_window(window.window));
    GdkDisplay* display = gtk_widget_get_display(window.window);
    gdk_x11_display_error_trap_push(display);  // a window of another program may be gone
    Display* d = xdisplay_of(window);
    stack_under_kept_above(d, xid_of(window), [&](::Window client) { return in_top_band(d, client); });
    gdk_x11_display_error_trap_pop_ignored(display);
}

// Activation takes a window to the top of its band; a window manager would refuse to
// focus a window it does not manage, so the focus is given here.
void GtkBackend::focus_unmanaged(NativeWindow& window) {
    if (covers_a_monitor(window)) drop_front_dialog();
    raise_in_band(window);
    GdkWindow* gdk = gtk_widget_get_window(window.window);
    GdkDisplay* display = gdk_window_get_display(gdk);
    gdk_x11_display_error_trap_push(display);  // not viewable yet: BadMatch, nothing else
    XSetInputFocus(xdisplay_of(window), xid_of(window), RevertToParent, gdk_x11_get_server_time(gdk));
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace fw::gtk
