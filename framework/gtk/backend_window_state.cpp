// A window's settings and flags: the builder's settings, shown and hidden, focus,
// keep-above, click-through, full screen, the keyboard grab.
#include <gdk/gdkx.h>

#include "fw/log.h"
#include "gtk_backend.h"

namespace fw::gtk {
namespace {

void make_transparent(NativeWindow& window) {
    GdkScreen* screen = gtk_widget_get_screen(window.window);
    GdkVisual* visual = gdk_screen_get_rgba_visual(screen);
    if (!visual || !gdk_screen_is_composited(screen))
        fw::log::warn("fw::gtk", "no compositing manager: transparent windows show black");
    if (visual) gtk_widget_set_visual(window.window, visual);
    gtk_widget_set_app_paintable(window.window, TRUE);
}

// The window manager minimised it: GTK still counts it as shown.
bool is_minimised(const NativeWindow& window) {
    GdkWindow* gdk = gtk_widget_get_window(window.window);
    return gdk != nullptr && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

}  // namespace

// GTK sizes a window that is not resizable by its contents (a web view has none), so
// every window is resizable for GTK and a fixed one says so to the window manager with
// equal minimum and maximum sizes.
void resize_window(NativeWindow& window, int width, int height) {
    GdkGeometry geometry{};
    auto hints = GdkWindowHints{};
    if (!window.resizable) {
        geometry.min_width = geometry.max_width = width;
        geometry.min_height = geometry.max_height = height;
        hints = static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE);
    } else if (window.min_size) {
        geometry.min_width = static_cast<int>(window.min_size->width);
        geometry.min_height = static_cast<int>(window.min_size->height);
        hints = GDK_HINT_MIN_SIZE;
    }
    gtk_window_set_geometry_hints(window.gtk_window(), nullptr, &geometry, hints);
    // GTK hands the hints over at its next layout; a size and place asked at once must not
    // meet the old ones at the window manager.
    if (GdkWindow* gdk = gtk_widget_get_window(window.window))
        gdk_window_set_geometry_hints(gdk, &geometry, hints);
    window.width = width;
    window.height = height;
    gtk_window_set_default_size(window.gtk_window(), width, height);
    gtk_window_resize(window.gtk_window(), width, height);
}

void GtkBackend::apply_builder(NativeWindow& window, const WindowBuilder& builder) {
    GtkWindow* w = window.gtk_window();
    gtk_window_set_title(w, builder.title.value_or(WindowBuilder::default_title).c_str());
    gtk_window_set_role(w, builder.label.c_str());  // names the window for tools and tests
    window.resizable = builder.resizable;
    window.min_size = builder.min_inner_size;
    gtk_window_set_decorated(w, builder.decorations);
    gtk_window_set_skip_taskbar_hint(w, builder.skip_taskbar);
    gtk_window_set_skip_pager_hint(w, builder.skip_taskbar);
    gtk_window_set_focus_on_map(w, builder.focused);
    gtk_window_set_keep_above(w, builder.always_on_top);
    gtk_window_set_deletable(w, builder.closable);
    window.closable = builder.closable;
    window.always_on_top = builder.always_on_top;
    if (builder.transparent) make_transparent(window);
    const auto size = builder.inner_size.value_or(
        LogicalSize{WindowBuilder::default_width, WindowBuilder::default_height});
    resize_window(window, static_cast<int>(size.width), static_cast<int>(size.height));
    if (builder.position) {
        window.requested_at = std::pair{static_cast<int>(builder.position->x),
                                        static_cast<int>(builder.position->y)};
        place(window);
    }
}

void GtkBackend::show_window(NativeWindow& window) {
    if (window.remap_pending) {
        window.show_after_remap = true;
        return;
    }
    // Unmapping drops the window manager's state: ask for keep-above again before mapping.
    gtk_window_set_keep_above(window.gtk_window(), window.always_on_top);
    if (!gtk_widget_get_visible(window.window)) {
        if (window.requested_at)
            place(window);
        else if (window.hidden_at)
            gtk_window_move(window.gtk_window(), window.hidden_at->first, window.hidden_at->second);
    }
    if (covers_a_monitor(window)) drop_front_dialog();  // the overlay shown last is in front
    manage_before_mapping(window);
    // A show brings a minimised window back, as on Windows. A window hidden while minimised
    // would otherwise be mapped minimised again; a shown one is asked back from the manager.
    if (is_minimised(window)) gtk_window_deiconify(window.gtk_window());
    gtk_widget_show(window.window);
    if (window.unmanaged) raise_in_band(window);
}

void GtkBackend::set_visible(uint64_t id, bool visible) {
    NativeWindow& window = at(id);
    if (visible) return show_window(window);
    window.show_after_remap = false;
    if (gtk_widget_get_visible(window.window)) {
        hand_on_focus(id);
        int x = 0, y = 0;
        gtk_window_get_position(window.gtk_window(), &x, &y);
        window.hidden_at = std::pair{x, y};
    }
    gtk_widget_hide(window.window);
}

// A window waiting for its remap counts as visible, so callers don't see the short unmapping that
// apply_click_through causes.
bool GtkBackend::is_visible(uint64_t id) {
    const NativeWindow& window = at(id);
    return window.show_after_remap || gtk_widget_get_visible(window.window);
}

void GtkBackend::set_minimized(uint64_t id, bool minimized) {
    if (minimized)
        gtk_window_iconify(at(id).gtk_window());
    else
        gtk_window_deiconify(at(id).gtk_window());
}

void GtkBackend::set_focus(uint64_t id) {
    NativeWindow& window = at(id);
    if (window.remap_pending) {
        window.focus_after_remap = true;
        return;
    }
    // The page is focused too: focus that comes back from another window of ours would
    // not reach it otherwise.
    if (window.view)
        gtk_widget_grab_focus(GTK_WIDGET(window.view));
    else
        window.focus_page_when_made = true;
    if (window.unmanaged) return focus_unmanaged(window);
    GdkWindow* gdk = gtk_widget_get_window(window.window);
    // A real timestamp: window managers refuse a focus request stamped "current time".
    gtk_window_present_with_time(window.gtk_window(),
                                 gdk ? gdk_x11_get_server_time(gdk) : GDK_CURRENT_TIME);
}

void GtkBackend::set_closable(uint64_t id, bool closable) {
    NativeWindow& window = at(id);
    window.closable = closable;
    gtk_window_set_deletable(window.gtk_window(), closable);
    publish(window);
}

void GtkBackend::set_always_on_top(uint64_t id, bool on_top) {
    NativeWindow& window = at(id);
    window.always_on_top = on_top;
    gtk_window_set_keep_above(window.gtk_window(), on_top);
    if (window.unmanaged) raise_in_band(window);
}

// X11 has no way to keep a window out of other programs' captures: only our own leave it out.
void GtkBackend::set_content_protected(uint64_t id, bool protect) {
    desktop_.set_content_protected(gdk_x11_window_get_xid(gtk_widget_get_window(at(id).window)), protect);
}

void GtkBackend::set_ignore_cursor_events(uint64_t id, bool ignore) {
    NativeWindow& window = at(id);
    // apply_click_through unmaps a mapped window even when nothing changes, so repeated calls with
    // the same value stop here.
    if (window.click_through != ignore) apply_click_through(window, ignore);
}

void GtkBackend::set_fullscreen(uint64_t id, bool fullscreen) {
    NativeWindow& window = at(id);
    window.fullscreen = fullscreen;
    if (fullscreen)
        gtk_window_fullscreen(window.gtk_window());
    else
        gtk_window_unfullscreen(window.gtk_window());
}

void GtkBackend::set_keyboard_grab(uint64_t id, bool grab) {
    NativeWindow& window = at(id);
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window.window));
    if (!grab) {
        gdk_seat_ungrab(seat);
        return;
    }
    // An active grab outranks every passive key grab, ours and other programs': each chord
    // reaches this window's page and none fires a global hotkey.
    GdkWindow* native = gtk_widget_get_window(window.window);
    if (native)
        gdk_seat_grab(seat, native, GDK_SEAT_CAPABILITY_KEYBOARD, TRUE, nullptr, nullptr, nullptr,
                      nullptr);
}

}  // namespace fw::gtk
