// The simulated backend's window operations and queries (main thread only).
#include <algorithm>

#include "fw/failure.h"
#include "fw/window.h"
#include "fw_sim/sim_backend.h"
#include "fw_sim/sim_geometry.h"
#include "sim_webview.h"

namespace fw::sim {

// Keeps each window as a SimWindow record in the desktop, while the backend itself holds only the
// web views and the rectangles to restore after fullscreen. Setters edit the record through
// change(); getters read a copy through query(), which fails once the window is gone. Creation
// places the window, adds it to the desktop, gives it a web view and only then reports the page
// ready, so the host finds everything in place. That report is a direct call, not posted work, and
// is made without mutex_ because the host may call webview().
void SimBackend::create_window(uint64_t id, const WindowBuilder& builder, const std::string& url) {
    Placement placement = place_window(builder, desktop_->monitors());
    SimWindow w;
    w.id = id;
    w.label = builder.label;
    w.builder = builder;
    w.url = url;
    w.title = builder.title.value_or(WindowBuilder::default_title);
    w.position = placement.position;
    w.size = placement.size;
    w.visible = builder.visible;
    w.closable = builder.closable;
    w.always_on_top = builder.always_on_top;
    w.content_protected = builder.content_protected;
    if (builder.initialization_script) w.scripts.push_back(*builder.initialization_script);
    desktop_->add_window(std::move(w));
    {
        std::lock_guard lock(mutex_);
        webviews_[id] = std::make_unique<SimWebView>(*desktop_, id);
    }
    if (host_ != nullptr && desktop_->pages_say_ready()) host_->page_ready(id);
}

void SimBackend::close_window(uint64_t id) {
    // A repeated close stops here, so the host hears of the destruction once.
    if (!desktop_->window(id)) return;
    desktop_->remove_window(id);
    {
        std::lock_guard lock(mutex_);
        restore_rects_.erase(id);
    }
    // The core raises Destroyed to the window-event handler itself.
    if (host_ != nullptr) host_->window_destroyed(id);
}

void SimBackend::change(uint64_t id, const std::function<void(SimWindow&)>& edit) {
    desktop_->update_window(id, edit);
}

SimWindow SimBackend::query(uint64_t id) {
    auto w = desktop_->window(id);
    if (!w) fail("the window " + std::to_string(id) + " is gone");
    return *w;
}

void SimBackend::set_size(uint64_t id, PhysicalSize size) {
    // The minimum is in logical units, so it is scaled by the factor at the window's present
    // place. With a minimum of 200 × 100 and a factor of 1.5, a request for 250 × 400 becomes 300
    // × 400: each side is raised on its own. The factor comes from query(), so a window that is
    // gone makes this call fail.
    double s = scale_factor(id);
    change(id, [&](SimWindow& w) {
        if (w.builder.min_inner_size) {
            size.width = std::max(size.width, to_size_pixels(w.builder.min_inner_size->width * s));
            size.height = std::max(size.height, to_size_pixels(w.builder.min_inner_size->height * s));
        }
        w.size = size;
    });
}

void SimBackend::set_position(uint64_t id, PhysicalPosition position) {
    change(id, [&](SimWindow& w) { w.position = position; });
}

void SimBackend::center(uint64_t id) {
    auto monitor = current_monitor(id);
    // A window that lies on no monitor is centred on the first one; with no monitors at all it
    // stays where it is.
    if (!monitor) {
        auto all = desktop_->monitors();
        if (all.empty()) return;
        monitor = all.front();
    }
    change(id, [&](SimWindow& w) { w.position = centre_on(*monitor, w.size); });
}

void SimBackend::set_visible(uint64_t id, bool visible) {
    change(id, [&](SimWindow& w) {
        w.visible = visible;
        if (visible) w.minimized = false;  // a show brings a minimised window back
    });
    if (visible) desktop_->raise_window(id);
}

void SimBackend::set_minimized(uint64_t id, bool minimized) {
    change(id, [&](SimWindow& w) { w.minimized = minimized; });
}

void SimBackend::set_focus(uint64_t id) { desktop_->focus_window(id); }

void SimBackend::set_closable(uint64_t id, bool closable) {
    change(id, [&](SimWindow& w) { w.closable = closable; });
}

void SimBackend::set_always_on_top(uint64_t id, bool on_top) {
    change(id, [&](SimWindow& w) { w.always_on_top = on_top; });
}

void SimBackend::set_content_protected(uint64_t id, bool protect) {
    change(id, [&](SimWindow& w) { w.content_protected = protect; });
}

void SimBackend::set_ignore_cursor_events(uint64_t id, bool ignore) {
    change(id, [&](SimWindow& w) { w.click_through = ignore; });
}

void SimBackend::set_fullscreen(uint64_t id, bool fullscreen) {
    auto w = desktop_->window(id);
    // Leaving early when nothing changes also protects the saved rectangle: a second request for
    // fullscreen would otherwise overwrite it with the monitor's own.
    if (!w || w->fullscreen == fullscreen) return;
    std::lock_guard lock(mutex_);
    if (fullscreen) {
        auto monitor = desktop_->monitor_of(w->rect());
        // Without a monitor to fill, the window stays as it was and no rectangle is saved.
        if (!monitor) return;
        restore_rects_[id] = w->rect();
        change(id, [&](SimWindow& s) {
            s.fullscreen = true;
            s.position = monitor->position;
            s.size = monitor->size;
        });
    } else {
        // The size is rebuilt from the edges: a window at (100, 50) of 800 × 600 was saved as 100,
        // 50, 900, 650, and 900 - 100 gives back 800.
        Rect back = restore_rects_[id];
        change(id, [&](SimWindow& s) {
            s.fullscreen = false;
            s.position = {back.left, back.top};
            s.size = {static_cast<uint32_t>(back.right - back.left),
                      static_cast<uint32_t>(back.bottom - back.top)};
        });
    }
}

// Moves nothing; the query is there to fail when the window is gone.
void SimBackend::start_dragging(uint64_t id) { query(id); }

void SimBackend::set_keyboard_grab(uint64_t id, bool grab) {
    // press() turns shortcut chords away while this flag is set on a visible window.
    change(id, [grab](SimWindow& w) { w.keyboard_grabbed = grab; });
}

void SimBackend::eval(uint64_t id, const std::string& script) {
    // The script is only recorded here, after any initialization script, for tests to read.
    change(id, [&](SimWindow& w) { w.scripts.push_back(script); });
}

WebView& SimBackend::webview(uint64_t id) {
    std::lock_guard lock(mutex_);
    auto found = webviews_.find(id);
    // close_window() leaves the web view in the map, so an entry alone does not prove that the
    // window still exists; the desktop is asked too.
    if (found == webviews_.end() || !desktop_->window(id))
        fail("the window " + std::to_string(id) + " has no web view");
    return *found->second;
}

// Worked out afresh from the current rectangle, so moving or resizing a window can change its
// factor.
double SimBackend::scale_factor(uint64_t id) { return desktop_->scale_of(query(id).rect()); }

PhysicalPosition SimBackend::inner_position(uint64_t id) { return query(id).position; }
PhysicalSize SimBackend::inner_size(uint64_t id) { return query(id).size; }
bool SimBackend::is_closable(uint64_t id) { return query(id).closable; }
bool SimBackend::is_visible(uint64_t id) { return query(id).visible; }
bool SimBackend::is_always_on_top(uint64_t id) { return query(id).always_on_top; }
bool SimBackend::is_fullscreen(uint64_t id) { return query(id).fullscreen; }

std::optional<Monitor> SimBackend::current_monitor(uint64_t id) {
    return desktop_->monitor_of(query(id).rect());
}

std::vector<Monitor> SimBackend::available_monitors() { return desktop_->monitors(); }

RawHandle SimBackend::native_handle(uint64_t id) {
    SimWindow w = query(id);
    return {w.handle_kind, w.hwnd};
}

}  // namespace fw::sim
