// What other threads read of our windows without a trip to the main thread: each window's
// handle, client-area size and closable flag, kept as the main thread changes them.
#include "gtk_backend.h"

namespace fw::gtk {

std::optional<KnownWindow> GtkBackend::known_window(uint64_t id) const {
    // A queued request of the desktop calls may change a window: until it has run, the
    // main thread answers.
    if (own_window_requests_.any()) return std::nullopt;
    std::scoped_lock guard(known_mutex_);
    const auto it = known_.find(id);
    if (it == known_.end()) return std::nullopt;
    return it->second;
}

void GtkBackend::publish(const NativeWindow& window) {
    KnownWindow known{native_handle(window.id), inner_size(window.id), window.closable};
    std::scoped_lock guard(known_mutex_);
    known_.insert_or_assign(window.id, known);
}

void GtkBackend::unpublish(uint64_t id) {
    std::scoped_lock guard(known_mutex_);
    known_.erase(id);
}

}  // namespace fw::gtk
