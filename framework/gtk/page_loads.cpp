// The order the views load their pages in. All views share one web process, which does
// one page's work at a time: the pages that load first (those the program needs first when
// it starts) begin alone, and the views built with them load theirs once they have said
// they are ready, so they do not slow them down.
#include <utility>

#include "gtk_backend.h"

namespace fw::gtk {
namespace {

// Pages that load first but never say they are ready (a script that fails, a page not of
// ours) hold the others back no longer than this after the first of them has loaded.
constexpr guint first_page_bound_ms = 3000;

}  // namespace

void GtkBackend::load_page(uint64_t id, WebKitWebView* view, const std::string& address, bool first) {
    if (first) {
        webkit_web_view_load_uri(view, address.c_str());
        first_pages_.insert(id);
        return;
    }
    loads_waiting_.push_back({id, address});
    // The windows built in the same turn of the loop may hold one that loads first.
    if (loads_idle_ != 0) return;
    loads_idle_ = g_idle_add(
        [](gpointer data) -> gboolean {
            auto* self = static_cast<GtkBackend*>(data);
            self->loads_idle_ = 0;
            if (self->first_pages_.empty()) self->load_waiting_pages();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkBackend::first_page_loaded(uint64_t id) {
    if (!first_pages_.contains(id) || first_page_bound_ != 0) return;
    first_page_bound_ = g_timeout_add(
        first_page_bound_ms,
        [](gpointer data) -> gboolean {
            auto* self = static_cast<GtkBackend*>(data);
            self->first_page_bound_ = 0;
            self->first_pages_.clear();
            self->load_waiting_pages();
            return G_SOURCE_REMOVE;
        },
        this);
}

void GtkBackend::page_said_ready(uint64_t id) { first_page_done(id); }

void GtkBackend::first_page_done(uint64_t id) {
    if (first_pages_.erase(id) == 0 || !first_pages_.empty()) return;
    if (first_page_bound_ != 0) g_source_remove(first_page_bound_);
    first_page_bound_ = 0;
    load_waiting_pages();
}

void GtkBackend::load_waiting_pages() {
    const auto waiting = std::exchange(loads_waiting_, {});
    for (const WaitingLoad& load : waiting) {
        NativeWindow* window = find(load.id);
        if (!window) continue;  // closed before its turn
        webkit_web_view_load_uri(window->view, load.address.c_str());
    }
}

}  // namespace fw::gtk
