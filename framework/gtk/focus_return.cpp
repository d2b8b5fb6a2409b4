// Where the keyboard focus goes when a window of ours that holds it goes away: back to the
// window of ours that had it before, as the original platform activates the window that
// was active before. Window managers would give it to another program instead (the one
// they focused last). The focus is handed over before the window is unmapped, so the
// window manager, seeing the focus elsewhere already, has nothing to hand on.
// Also: a click on an unmanaged window of ours activates it, as a window manager does for
// the windows it manages.
#include <algorithm>

#include "gtk_backend.h"

namespace fw::gtk {
namespace {

// Long enough for the focus to pass from one window of ours to the next, which X reports
// as a focus-out and a focus-in that may come in separate reads.
constexpr int focus_settle_ms = 100;

bool program_has_focus() {
    GList* windows = gtk_window_list_toplevels();
    bool focused = false;
    for (GList* it = windows; it && !focused; it = it->next)
        focused = gtk_window_has_toplevel_focus(GTK_WINDOW(it->data));
    g_list_free(windows);
    return focused;
}

struct ClickRef {
    GtkBackend* backend;
    uint64_t id;
};

void on_press(GtkGestureMultiPress*, gint, gdouble, gdouble, gpointer data) {
    const auto* ref = static_cast<ClickRef*>(data);
    ref->backend->activate_on_click(ref->id);
}

}  // namespace

void GtkBackend::focus_changed(uint64_t id, bool focused) {
    if (focused) {
        std::erase(focus_order_, id);
        return focus_order_.push_back(id);
    }
    g_timeout_add(
        focus_settle_ms,
        [](gpointer data) {
            // Focus that left the program for another one's window ends the chain.
            if (!program_has_focus()) static_cast<GtkBackend*>(data)->focus_order_.clear();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkBackend::hand_on_focus(uint64_t leaving) {
    std::erase(focus_order_, leaving);
    const NativeWindow* window = find(leaving);
    if (!window || !gtk_window_has_toplevel_focus(window->gtk_window())) return;
    hand_focus_back();
}

void GtkBackend::hand_focus_back() {
    const auto next = std::find_if(focus_order_.rbegin(), focus_order_.rend(), [this](uint64_t id) {
        const NativeWindow* window = find(id);
        return window && gtk_widget_get_mapped(window->window);
    });
    if (next != focus_order_.rend()) set_focus(*next);
}

void GtkBackend::activate_on_click(uint64_t id) {
    NativeWindow* window = find(id);
    if (window && window->unmanaged && !gtk_window_has_toplevel_focus(window->gtk_window()))
        set_focus(id);
}

void GtkBackend::watch_clicks(NativeWindow& window) {
    GtkGesture* press = gtk_gesture_multi_press_new(window.window);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press), GTK_PHASE_CAPTURE);
    g_signal_connect_data(
        press, "pressed", G_CALLBACK(on_press), new ClickRef{this, window.id},
        [](gpointer data, GClosure*) { delete static_cast<ClickRef*>(data); }, GConnectFlags{});
    // The gesture lives as long as the window.
    g_object_set_data_full(G_OBJECT(window.window), "tavrel-click", press, g_object_unref);
}

}  // namespace fw::gtk
