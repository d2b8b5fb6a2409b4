// The simulated desktop's windows: the application's own, other programs', the desktop
// and shell windows, the foreground, and the window calls made on native handles.
#include <algorithm>

#include "fw_sim/sim_desktop.h"

namespace fw::sim {

namespace {

// Works in 64 bits because both the differences and the area can exceed 32. {0, 0, 100, 100} and
// {50, 50, 150, 150} share 50 by 50, which is 2500.
int64_t overlap(const Rect& a, const Rect& b) {
    int64_t w = int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    int64_t h = int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    // Both sides must be positive: two negative ones would multiply to a positive area for
    // rectangles that lie apart diagonally.
    return w > 0 && h > 0 ? w * h : 0;
}

Rect monitor_rect(const Monitor& m) {
    return {m.position.x, m.position.y, m.position.x + static_cast<int32_t>(m.size.width),
            m.position.y + static_cast<int32_t>(m.size.height)};
}

}  // namespace

std::optional<Monitor> SimDesktop::monitor_of(const Rect& rect) const {
    std::lock_guard lock(mutex_);
    return monitor_of_locked(rect);
}

double SimDesktop::scale_of(const Rect& rect) const {
    std::lock_guard lock(mutex_);
    return scale_of_locked(rect);
}

// A rectangle that touches no monitor takes the first monitor's scale, and 1.0 applies if there
// are none.
double SimDesktop::scale_of_locked(const Rect& rect) const {
    auto monitor = monitor_of_locked(rect);
    if (monitor) return monitor->scale_factor;
    return monitors_.empty() ? 1.0 : monitors_.front().scale_factor;
}

// Adds an event only for what differs. Moving a window from a monitor at 1.0 to one at 1.5 gives
// Moved and then ScaleFactorChanged with 1.5. A resize alone can change the scale too, since the
// largest overlap decides the monitor.
void SimDesktop::geometry_events_locked(const SimWindow& before, const SimWindow& after,
                                        Events& events) const {
    if (!(after.position == before.position)) events.emplace_back(after.id, Moved{});
    if (!(after.size == before.size)) events.emplace_back(after.id, Resized{});
    double scale = scale_of_locked(after.rect());
    if (scale != scale_of_locked(before.rect())) events.emplace_back(after.id, ScaleFactorChanged{scale});
}

std::optional<Monitor> SimDesktop::monitor_of_locked(const Rect& rect) const {
    const Monitor* best = nullptr;
    int64_t best_area = 0;
    for (const auto& m : monitors_) {
        int64_t area = overlap(rect, monitor_rect(m));
        // The strict comparison keeps the earlier monitor on a tie, and an empty rectangle, whose
        // overlap is 0, belongs to none.
        if (area > best_area) best = &m, best_area = area;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

Rect SimDesktop::primary_rect_locked() const {
    return monitors_.empty() ? Rect{} : monitor_rect(monitors_.front());
}

// The owner pointer serves only as the key for remove_event_sink and is not followed.
void SimDesktop::add_event_sink(const void* owner, EventSink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back(owner, std::move(sink));
}

void SimDesktop::remove_event_sink(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [&](const auto& entry) { return entry.first == owner; });
}

void SimDesktop::emit(const Events& events) {
    EventSink sink;
    {
        std::lock_guard lock(mutex_);
        // Only the sink added last receives events; once it is removed, the one before it takes
        // over. It is copied so that it can be called after the lock is released.
        if (!sinks_.empty()) sink = sinks_.back().second;
    }
    if (!sink) return;
    for (const auto& [id, event] : events) sink(id, event);
}

// The pointer leads into windows_, so it holds only under the lock and until a window is added or
// removed.
SimWindow* SimDesktop::find_locked(uint64_t id) {
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [&](const SimWindow& w) { return w.id == id; });
    return found == windows_.end() ? nullptr : &*found;
}

SimWindow* SimDesktop::own_locked(Hwnd window) {
    if (window == 0) return nullptr;
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [&](const SimWindow& w) { return w.hwnd == window; });
    return found == windows_.end() ? nullptr : &*found;
}

// The end of stacking_ is the top. Erasing first keeps each id in the list once.
void SimDesktop::raise_locked(uint64_t id) {
    std::erase(stacking_, id);
    stacking_.push_back(id);
}

// The one path that moves the focus between windows: the old window's loss is queued before the
// new window's gain. A window that is not ours, or handle 0, takes the foreground without an event
// of its own. The caller must hold mutex_ and emit afterwards.
void SimDesktop::set_foreground_locked(Hwnd window, Events& events) {
    if (window == foreground_) return;
    if (auto* old = own_locked(foreground_)) {
        old->focused = false;
        events.emplace_back(old->id, FocusChanged{false});
    }
    foreground_ = window;
    if (auto* now = own_locked(window)) {
        now->focused = true;
        raise_locked(now->id);
        events.emplace_back(now->id, FocusChanged{true});
    }
    scheduler_.note_progress();
}

void SimDesktop::set_foreground(Hwnd window) {
    Events events;
    {
        std::lock_guard lock(mutex_);
        set_foreground_locked(window, events);
    }
    emit(events);
}

Hwnd SimDesktop::add_window(SimWindow window) {
    Events events;
    Hwnd hwnd;
    {
        std::lock_guard lock(mutex_);
        // Other programs' windows draw from the same counter, so handles do not collide between
        // the two kinds.
        hwnd = window.hwnd = next_hwnd_ += 0x10;
        // Cleared because set_foreground_locked below is what grants the focus and queues its
        // event.
        window.focused = false;
        // Read before the window is moved into the list.
        bool take_focus = window.visible && !window.minimized && window.builder.focused;
        windows_.push_back(std::move(window));
        stacking_.push_back(windows_.back().id);
        if (take_focus) set_foreground_locked(hwnd, events);
    }
    emit(events);
    return hwnd;
}

// The change runs with mutex_ held, on the stored window itself. Events for the differences go out
// after the lock is released, and an unknown id returns false without running the change.
bool SimDesktop::update_window(uint64_t id, const std::function<void(SimWindow&)>& change) {
    Events events;
    {
        std::lock_guard lock(mutex_);
        SimWindow* w = find_locked(id);
        if (w == nullptr) return false;
        SimWindow before = *w;
        change(*w);
        // An edit to focused inside the change is dropped, so that the flag keeps agreeing with
        // foreground_.
        w->focused = before.focused;
        geometry_events_locked(before, *w, events);
        // A window that was hidden or minimized by the change cannot keep the focus, so the
        // foreground becomes empty.
        if (w->focused && (!w->visible || w->minimized)) set_foreground_locked(0, events);
        scheduler_.note_progress();
    }
    emit(events);
    return true;
}

void SimDesktop::focus_window(uint64_t id) {
    Events events;
    {
        std::lock_guard lock(mutex_);
        SimWindow* w = find_locked(id);
        if (w != nullptr && w->visible && !w->minimized) set_foreground_locked(w->hwnd, events);
    }
    emit(events);
}

void SimDesktop::raise_window(uint64_t id) {
    std::lock_guard lock(mutex_);
    raise_locked(id);
}

void SimDesktop::remove_window(uint64_t id) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [&](const SimWindow& w) { return w.id == id; });
    if (found == windows_.end()) return;
    // The foreground is cleared directly, so removing the focused window queues no FocusChanged
    // event.
    if (foreground_ == found->hwnd) foreground_ = 0;
    found->focused = false;
    // The stored window longs go with the handle, so window_long reads 0 for it afterwards.
    std::erase_if(window_longs_, [&](const auto& entry) { return entry.first.first == found->hwnd; });
    std::erase(stacking_, id);
    // Kept for closed_windows(), and moved there before the erase makes found invalid.
    closed_.push_back(std::move(*found));
    windows_.erase(found);
    scheduler_.note_progress();
}

// Returns a copy, so later changes to the window do not show in it.
std::optional<SimWindow> SimDesktop::window(uint64_t id) const {
    std::lock_guard lock(mutex_);
    for (const auto& w : windows_)
        if (w.id == id) return w;
    return std::nullopt;
}

std::optional<SimWindow> SimDesktop::window(const std::string& label) const {
    std::lock_guard lock(mutex_);
    for (const auto& w : windows_)
        if (w.label == label) return w;
    return std::nullopt;
}

std::vector<SimWindow> SimDesktop::windows() const {
    std::lock_guard lock(mutex_);
    return windows_;
}

std::vector<SimWindow> SimDesktop::closed_windows() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

Hwnd SimDesktop::add_foreign_window(ForeignWindow window) {
    std::lock_guard lock(mutex_);
    Hwnd hwnd = next_hwnd_ += 0x10;
    foreign_[hwnd] = std::move(window);
    return hwnd;
}

// Replaces the whole record under the same handle; an unknown handle is ignored.
void SimDesktop::update_foreign_window(Hwnd window, ForeignWindow value) {
    std::lock_guard lock(mutex_);
    auto found = foreign_.find(window);
    if (found != foreign_.end()) found->second = std::move(value);
}

void SimDesktop::remove_foreign_window(Hwnd window) {
    Events events;
    {
        std::lock_guard lock(mutex_);
        foreign_.erase(window);
        // The foreground falls to no window, not to the next one in the stacking.
        if (foreground_ == window) set_foreground_locked(0, events);
    }
    emit(events);
}

void SimDesktop::set_shell_window_present(bool present) {
    std::lock_guard lock(mutex_);
    // The shell window has a fixed handle while present and 0 while absent, which is why the
    // lookups test for 0 before comparing with it.
    shell_window_ = present ? 0x10020 : 0;
}

}  // namespace fw::sim
