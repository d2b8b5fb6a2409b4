// The window calls that the host makes on native handles, as the simulated desktop
// answers them. Our own windows change as the real ones would (shown, hidden, topmost,
// moved, activated); every call that changes something is recorded.
#include "fw_sim/sim_desktop.h"

namespace fw::sim {

namespace {

constexpr uint32_t swp_nozorder = 0x0004;
constexpr const char* desktop_class = "#32769";
constexpr const char* shell_class = "Progman";

/// The text cut to fit `max_units` UTF-16 units with room for the terminating zero.
std::string fit_utf16(const std::string& text, int max_units) {
    std::size_t units = 0, i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::size_t need = bytes == 4 ? 2 : 1;
        if (static_cast<int64_t>(units + need) > int64_t{max_units} - 1) break;
        units += need;
        i += bytes;
    }
    return text.substr(0, std::min(i, text.size()));
}

}  // namespace

Hwnd SimDesktop::shell_hwnd() const {
    std::lock_guard lock(mutex_);
    return shell_window_;
}

Hwnd SimDesktop::get_shell_window() { return shell_hwnd(); }

Hwnd SimDesktop::get_foreground_window() {
    std::lock_guard lock(mutex_);
    return foreground_;
}

std::string SimDesktop::get_class_name(Hwnd window, int max_units) {
    std::lock_guard lock(mutex_);
    std::string name;
    if (own_locked(window) != nullptr)
        name = own_class_name;
    else if (auto found = foreign_.find(window); found != foreign_.end())
        name = found->second.class_name;
    else if (window == desktop_window_)
        name = desktop_class;
    else if (window != 0 && window == shell_window_)
        name = shell_class;
    return fit_utf16(name, max_units);
}

Hwnd SimDesktop::find_window(const std::string& class_name,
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

bool SimDesktop::is_window_visible(Hwnd window) {
    std::lock_guard lock(mutex_);
    if (auto* own = own_locked(window)) return own->visible;
    if (auto found = foreign_.find(window); found != foreign_.end()) return found->second.visible;
    return window == desktop_window_ || (window != 0 && window == shell_window_);
}

std::optional<Rect> SimDesktop::rect_locked(Hwnd window) const {
    for (const auto& w : windows_)
        if (w.hwnd == window && window != 0) return w.rect();
    if (auto found = foreign_.find(window); found != foreign_.end()) return found->second.rect;
    if (window == desktop_window_ || (window != 0 && window == shell_window_))
        return primary_rect_locked();
    return std::nullopt;
}

std::optional<Rect> SimDesktop::get_window_rect(Hwnd window) {
    std::lock_guard lock(mutex_);
    return rect_locked(window);
}

bool SimDesktop::set_window_pos(Hwnd window, Hwnd insert_after, int x, int y, int cx, int cy,
                                uint32_t flags) {
    Events events;
    bool done = false;
    {
        std::lock_guard lock(mutex_);
        set_window_pos_calls_.push_back({window, insert_after, x, y, cx, cy, flags});
        record_locked({{"call", "SetWindowPos"}, {"hwnd", window},
                       {"insert_after", static_cast<int64_t>(insert_after)}, {"x", x},
                       {"y", y}, {"cx", cx}, {"cy", cy}, {"flags", flags}});
        if (set_window_pos_fails_) return false;
        if (SimWindow* w = own_locked(window)) {
            SimWindow before = *w;
            if (!(flags & SWP_NOMOVE)) w->position = {x, y};
            if (!(flags & SWP_NOSIZE))
                w->size = {static_cast<uint32_t>(std::max(cx, 0)),
                           static_cast<uint32_t>(std::max(cy, 0))};
            if (!(flags & swp_nozorder)) {
                if (insert_after == HWND_TOPMOST) w->always_on_top = true;
                if (insert_after == HWND_NOTOPMOST) w->always_on_top = false;
                raise_locked(w->id);
            }
            if (flags & SWP_SHOWWINDOW) w->visible = true;
            if (flags & SWP_HIDEWINDOW) w->visible = false;
            geometry_events_locked(before, *w, events);
            if (!w->visible && w->focused)
                set_foreground_locked(0, events);
            else if (w->visible && !w->minimized && !(flags & SWP_NOACTIVATE))
                set_foreground_locked(w->hwnd, events);
            done = true;
        } else if (auto found = foreign_.find(window); found != foreign_.end()) {
            Rect& r = found->second.rect;
            if (!(flags & SWP_NOMOVE)) r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
            if (!(flags & SWP_NOSIZE)) r.right = r.left + cx, r.bottom = r.top + cy;
            if (flags & SWP_SHOWWINDOW) found->second.visible = true;
            if (flags & SWP_HIDEWINDOW) found->second.visible = false;
            done = true;
        }
    }
    emit(events);
    return done;
}

bool SimDesktop::set_focus(Hwnd window) {
    Events events;
    bool done = false;
    {
        std::lock_guard lock(mutex_);
        record_locked({{"call", "SetFocus"}, {"hwnd", window}});
        SimWindow* w = own_locked(window);
        if (w != nullptr && w->visible && !w->minimized) {
            set_foreground_locked(window, events);
            done = true;
        }
    }
    emit(events);
    return done;
}

int32_t SimDesktop::get_window_long(Hwnd window, int index) {
    std::lock_guard lock(mutex_);
    auto found = window_longs_.find({window, index});
    return found == window_longs_.end() ? 0 : found->second;
}

int32_t SimDesktop::window_long(Hwnd window, int index) const {
    std::lock_guard lock(mutex_);
    auto found = window_longs_.find({window, index});
    return found == window_longs_.end() ? 0 : found->second;
}

int32_t SimDesktop::set_window_long(Hwnd window, int index, int32_t value) {
    std::lock_guard lock(mutex_);
    record_locked({{"call", "SetWindowLong"}, {"hwnd", window}, {"index", index}, {"value", value}});
    if (own_locked(window) == nullptr && !foreign_.contains(window)) return 0;
    auto& slot = window_longs_[{window, index}];
    return std::exchange(slot, value);
}

bool SimDesktop::extend_frame_into_client_area(Hwnd window, Margins margins) {
    std::lock_guard lock(mutex_);
    record_locked({{"call", "DwmExtendFrameIntoClientArea"}, {"hwnd", window},
                   {"margins", {margins.left, margins.right, margins.top, margins.bottom}}});
    return own_locked(window) != nullptr;
}

}  // namespace fw::sim
