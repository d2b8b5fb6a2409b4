// The window calls that the host makes on native handles, as the simulated desktop
// answers them. Our own windows change as the real ones would (shown, hidden, topmost,
// moved, activated); every call that changes something is recorded.
#include "fw_sim/sim_desktop.h"

namespace fw::sim {

namespace {

// The class name that get_class_name_impl gives for the desktop window; find_window_impl does not
// search for it.
constexpr const char* desktop_class = "#32769";
constexpr const char* shell_class = "Progman";

// Changes only the rectangle and the visibility. Activation and stacking in the intent have no
// effect on another program's window, and no events arise.
void place_foreign(ForeignWindow& w, const WindowPosIntent& intent) {
    Rect& r = w.rect;
    if (intent.position) {
        const auto [x, y] = *intent.position;
        // A move keeps the size: {100, 100, 500, 400} moved to the origin becomes {0, 0, 400,
        // 300}. The new edges are computed from the old ones before the assignment.
        r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    }
    if (intent.size) {
        // Comes after the move so that the size is laid out from the new left and top.
        r.right = r.left + static_cast<int32_t>(intent.size->width);
        r.bottom = r.top + static_cast<int32_t>(intent.size->height);
    }
    if (intent.showing != Showing::Unchanged) w.visible = intent.showing == Showing::Shown;
}

}  // namespace

Hwnd SimDesktop::shell_hwnd() const {
    std::lock_guard lock(mutex_);
    return shell_window_;
}

Hwnd SimDesktop::get_foreground_window_impl() {
    std::lock_guard lock(mutex_);
    return foreground_;
}

// An unknown handle gives an empty string.
std::string SimDesktop::get_class_name_impl(Hwnd window) {
    std::lock_guard lock(mutex_);
    if (own_locked(window) != nullptr) return own_class_name;
    if (auto found = foreign_.find(window); found != foreign_.end()) return found->second.class_name;
    if (window == desktop_window_) return desktop_class;
    if (window != 0 && window == shell_window_) return shell_class;
    return {};
}

// Searches other programs' windows first, then our own, then the shell window, and returns the
// first match. Without a title any window of the class will do.
Hwnd SimDesktop::find_window_impl(const std::string& class_name,
                                  const std::optional<std::string>& title) {
    std::lock_guard lock(mutex_);
    for (const auto& [hwnd, w] : foreign_)
        if (w.class_name == class_name && (!title || w.title == *title)) return hwnd;
    if (class_name == own_class_name)
        for (const auto& w : windows_)
            if (!title || w.title == *title) return w.hwnd;
    if (class_name == shell_class && shell_window_ != 0 && (!title || *title == "Program Manager"))
        return shell_window_;
    return 0;
}

bool SimDesktop::is_window_visible_impl(Hwnd window) {
    std::lock_guard lock(mutex_);
    if (auto* own = own_locked(window)) return own->visible;
    if (auto found = foreign_.find(window); found != foreign_.end()) return found->second.visible;
    // The desktop and shell windows count as visible. The test against 0 keeps a null handle from
    // matching an absent shell window, whose handle is 0 as well.
    return window == desktop_window_ || (window != 0 && window == shell_window_);
}

// The caller must hold mutex_. own_locked is not const, so this const method repeats its search,
// including the rule that handle 0 is no window.
std::optional<Rect> SimDesktop::rect_locked(Hwnd window) const {
    for (const auto& w : windows_)
        if (w.hwnd == window && window != 0) return w.rect();
    if (auto found = foreign_.find(window); found != foreign_.end()) return found->second.rect;
    if (window == desktop_window_ || (window != 0 && window == shell_window_))
        return primary_rect_locked();
    return std::nullopt;
}

std::optional<Rect> SimDesktop::get_window_rect_impl(Hwnd window) {
    std::lock_guard lock(mutex_);
    return rect_locked(window);
}

// Applies geometry first, then stacking, visibility and finally focus, which depends on the new
// visibility. The caller holds mutex_ and emits the collected events after releasing it.
void SimDesktop::place_own_locked(SimWindow& w, const WindowPosIntent& intent, Events& events) {
    // A copy from before the changes, so that geometry_events_locked can compare and report only
    // what differs.
    const SimWindow before = w;
    if (intent.position) w.position = *intent.position;
    if (intent.size) w.size = *intent.size;
    const Restacked stacked = restack(w.always_on_top, intent.stacking);
    w.always_on_top = stacked.topmost;
    if (stacked.raised) raise_locked(w.id);
    if (intent.showing != Showing::Unchanged) w.visible = intent.showing == Showing::Shown;
    if (intent.showing == Showing::Shown) w.minimized = false;  // a show brings it back
    geometry_events_locked(before, w, events);
    // A focused window that gets hidden leaves the foreground empty rather than passing it on.
    // Activation is ignored for a window that ends up hidden or minimized.
    if (!w.visible && w.focused)
        set_foreground_locked(0, events);
    else if (w.visible && !w.minimized && intent.activate)
        set_foreground_locked(w.hwnd, events);
}

bool SimDesktop::set_window_pos_impl(const SetWindowPosCall& call, const WindowPosIntent& intent) {
    Events events;
    bool done = false;
    {
        std::lock_guard lock(mutex_);
        // The call goes into both logs before the failure check, so a call that is made to fail is
        // recorded too.
        set_window_pos_calls_.push_back(call);
        record_locked({{"call", "SetWindowPos"},
                       {"hwnd", call.window},
                       {"insert_after", static_cast<int64_t>(call.insert_after)},
                       {"x", call.x},
                       {"y", call.y},
                       {"cx", call.cx},
                       {"cy", call.cy},
                       {"flags", call.flags}});
        if (set_window_pos_fails_) return false;
        if (SimWindow* w = own_locked(call.window)) {
            place_own_locked(*w, intent, events);
            done = true;
        } else if (auto found = foreign_.find(call.window); found != foreign_.end()) {
            place_foreign(found->second, intent);
            done = true;
        }
    }
    // Emitted after the lock's scope has ended, because a sink may call back into the desktop.
    emit(events);
    return done;
}

bool SimDesktop::set_focus_impl(Hwnd window) {
    Events events;
    bool done = false;
    {
        std::lock_guard lock(mutex_);
        record_locked({{"call", "SetFocus"}, {"hwnd", window}});
        SimWindow* w = own_locked(window);
        // Only a visible window of our own that is not minimized can take the focus. Other handles
        // return false, though the call has been recorded.
        if (w != nullptr && w->visible && !w->minimized) {
            set_foreground_locked(window, events);
            done = true;
        }
    }
    emit(events);
    return done;
}

// A slot that was never set reads as 0, and reading does not create it.
int32_t SimDesktop::get_window_long_impl(Hwnd window, int index) {
    std::lock_guard lock(mutex_);
    auto found = window_longs_.find({window, index});
    return found == window_longs_.end() ? 0 : found->second;
}

int32_t SimDesktop::window_long(Hwnd window, int index) const {
    std::lock_guard lock(mutex_);
    auto found = window_longs_.find({window, index});
    return found == window_longs_.end() ? 0 : found->second;
}

// Returns the value that was there before: setting 5 and then 7 on a new slot returns 0 and then
// 5. An unknown handle also returns 0 and stores nothing, so the result alone does not tell the
// two apart.
int32_t SimDesktop::set_window_long_impl(Hwnd window, int index, int32_t value) {
    std::lock_guard lock(mutex_);
    record_locked({{"call", "SetWindowLong"}, {"hwnd", window}, {"index", index}, {"value", value}});
    if (own_locked(window) == nullptr && !foreign_.contains(window)) return 0;
    auto& slot = window_longs_[{window, index}];
    return std::exchange(slot, value);
}

bool SimDesktop::extend_frame_into_client_area_impl(Hwnd window, Margins margins) {
    std::lock_guard lock(mutex_);
    record_locked({{"call", "DwmExtendFrameIntoClientArea"},
                   {"hwnd", window},
                   {"margins", {margins.left, margins.right, margins.top, margins.bottom}}});
    // The margins are only recorded; the window itself does not change.
    return own_locked(window) != nullptr;
}

}  // namespace fw::sim
