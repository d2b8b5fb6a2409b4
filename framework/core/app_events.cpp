// What the backend reports on the main thread, handed to the host's handlers; plugins and
// the tray icon.
#include <algorithm>

#include "fw/app_core.h"

namespace fw {

void AppCore::set_run_handler(RunEventHandler handler) { run_handler_ = std::move(handler); }

void AppCore::add_plugin(std::unique_ptr<Plugin> plugin) { plugins_.push_back(std::move(plugin)); }

// The core keeps ownership of the plugin. The first one added under a name wins, and an unknown
// name gives null.
Plugin* AppCore::find_plugin(const std::string& name) {
    auto found = std::find_if(plugins_.begin(), plugins_.end(),
                              [&](const auto& plugin) { return plugin->name() == name; });
    return found == plugins_.end() ? nullptr : found->get();
}

void AppCore::create_tray(const TrayIcon& icon) {
    // The flag is set only after the backend succeeds, so a failure here leaves has_tray false.
    backend_->create_tray(icon);
    std::lock_guard lock(mutex_);
    tray_shown_ = true;
}

void AppCore::remove_tray() {
    {
        std::lock_guard lock(mutex_);
        if (!tray_shown_) return;
        // Cleared under the lock before the backend is called, so a second call, even from another
        // thread, returns early and the icon is removed once.
        tray_shown_ = false;
    }
    backend_->remove_tray();
}

bool AppCore::has_tray() const {
    std::lock_guard lock(mutex_);
    return tray_shown_;
}

void AppCore::window_event(uint64_t window_id, const WindowEvent& event) {
    // An event for a window no longer in the table is dropped.
    auto window = find_window(window_id);
    if (!window || !window_handler_) return;
    run_guarded([&] { window_handler_(*window, event); });
}

void AppCore::window_destroyed(uint64_t window_id) {
    if (forget_window_ahead(window_id)) return;
    std::optional<WindowEntry> gone;
    bool last = false;
    {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(windows_.begin(), windows_.end(),
                                  [&](const WindowEntry& e) { return e.id == window_id; });
        if (found == windows_.end()) return;
        gone = *found;
        windows_.erase(found);
        last = windows_.empty();
    }
    pages_.forget(window_id);
    if (window_handler_) {
        Window window(shared_from_this(), gone->id, gone->label);
        run_guarded([&] { window_handler_(window, WindowEvent{Destroyed{}}); });
    }
    if (last && run_handler_) {
        run_event(RunEvent{ExitRequested{}});
        backend_->stop(0);
        return;
    }
    make_window_ahead(gone->label);
}

void AppCore::tray_event(const TrayEvent& event) {
    if (!tray_handler_) return;
    run_guarded([&] { tray_handler_(handle(), event); });
}

void AppCore::shortcut_pressed(const Accelerator& chord) { shortcuts_.dispatch_press(chord); }

void AppCore::run_event(const RunEvent& event) {
    // App::run sets the handler, so events sent earlier are dropped.
    if (!run_handler_) return;
    run_guarded([&] { run_handler_(handle(), event); });
}

}  // namespace fw
