// Windows made ahead (the core decides which and when; see fw::Backend): built hidden one
// at a time while no page of ours is loading, so they never slow down a page being opened,
// and handed over with their page loaded.
#include <gdk/gdkx.h>

#include <algorithm>

#include "gtk_backend.h"
#include "heap_release.h"
#include "page_bridge.h"

namespace fw::gtk {

void GtkBackend::create_window_ahead(uint64_t id, const WindowBuilder& builder, const std::string& url) {
    ahead_waiting_.push_back({id, builder, url});
    make_ahead_when_idle();
}

bool GtkBackend::take_window_ahead(uint64_t id, const WindowBuilder& builder) {
    std::erase_if(ahead_waiting_, [&](const AheadRequest& request) { return request.id == id; });
    const auto found = ahead_.find(id);
    if (found == ahead_.end()) return false;
    std::unique_ptr<NativeWindow> taken = std::move(found->second);
    ahead_.erase(found);
    if (!taken->page_loaded) {  // a new window loads its page as soon as this one would
        desktop_.remove_own_window(gdk_x11_window_get_xid(gtk_widget_get_window(taken->window)));
        gtk_widget_destroy(taken->window);
        return false;
    }
    NativeWindow& window = *windows_.emplace(id, std::move(taken)).first->second;
    publish(window);
    gtk_window_set_role(window.gtk_window(), builder.label.c_str());
    desktop_.set_content_protected(gdk_x11_window_get_xid(gtk_widget_get_window(window.window)),
                                   builder.content_protected);
    // The page has its route and globals before it is first painted.
    eval(id, opening_script(builder.route, builder.initialization_script));
    if (builder.center) center(id);
    if (builder.visible) show_window(window);
    if (builder.visible && builder.focused) set_focus(id);
    return true;
}

void GtkBackend::page_loaded(uint64_t id) {
    if (NativeWindow* window = find(id)) window->page_loaded = true;
    const auto found = ahead_.find(id);
    if (found != ahead_.end()) found->second->page_loaded = true;
    first_page_loaded(id);
    make_ahead_when_idle();
    // The last window made ahead has its page: the start (or an overlay's round) is over.
    if (found != ahead_.end() && ahead_waiting_.empty() && !any_page_loading()) release_free_heap_soon();
}

bool GtkBackend::any_page_loading() const {
    const auto loading = [](const auto& entry) { return !entry.second->page_loaded; };
    return std::any_of(windows_.begin(), windows_.end(), loading) ||
           std::any_of(ahead_.begin(), ahead_.end(), loading);
}

void GtkBackend::make_ahead_when_idle() {
    if (ahead_waiting_.empty() || ahead_idle_ != 0 || any_page_loading()) return;
    ahead_idle_ = g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer data) -> gboolean {
            auto* self = static_cast<GtkBackend*>(data);
            self->ahead_idle_ = 0;
            if (self->ahead_waiting_.empty() || self->any_page_loading()) return G_SOURCE_REMOVE;
            AheadRequest request = std::move(self->ahead_waiting_.front());
            self->ahead_waiting_.erase(self->ahead_waiting_.begin());
            self->ahead_.emplace(request.id,
                                 self->build_native(request.id, request.builder, request.url, true));
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

}  // namespace fw::gtk
