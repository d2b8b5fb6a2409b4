#include "x11_painted_without.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "x11_properties.h"

namespace fw::gtk {
namespace {

constexpr std::chrono::seconds repaint_deadline{1};
constexpr std::chrono::milliseconds frame_pause{20};

Atom atom_of_screen(Display* d, const char* name) {
    return XInternAtom(d, (name + std::to_string(DefaultScreen(d))).c_str(), False);
}

// A window's opacity before it was made transparent; nothing when it had none.
struct Opacity {
    ::Window window;
    std::optional<unsigned long> value;
};

// Waits for the connection's next event until `deadline`; false when none came.
bool next_event(Display* d, std::chrono::steady_clock::time_point deadline, XEvent& event) {
    while (!XPending(d)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{ConnectionNumber(d), POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR) return false;
    }
    XNextEvent(d, &event);
    return true;
}

}  // namespace

std::vector<Area> uncovered(const std::vector<Area>& parts, const Area& by) {
    std::vector<Area> out;
    for (const Area& part : parts) {
        const Area shared = intersection(part, by);
        if (empty(shared)) {
            out.push_back(part);
            continue;
        }
        const int right = part.x + static_cast<int>(part.width);
        const int bottom = part.y + static_cast<int>(part.height);
        const int shared_right = shared.x + static_cast<int>(shared.width);
        const int shared_bottom = shared.y + static_cast<int>(shared.height);
        const Area pieces[] = {
            {part.x, part.y, part.width, static_cast<unsigned>(shared.y - part.y)},
            {part.x, shared_bottom, part.width, static_cast<unsigned>(bottom - shared_bottom)},
            {part.x, shared.y, static_cast<unsigned>(shared.x - part.x), shared.height},
            {shared_right, shared.y, static_cast<unsigned>(right - shared_right), shared.height}};
        for (const Area& piece : pieces)
            if (!empty(piece)) out.push_back(piece);
    }
    return out;
}

PaintedWithout::PaintedWithout() {
    Display* d = x_.display();
    int error = 0;
    if (!XDamageQueryExtension(d, &damage_event_, &error)) damage_event_ = -1;
    requestor_ = XCreateWindow(d, x_.root(), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
    opacity_ = XInternAtom(d, "_NET_WM_WINDOW_OPACITY", False);
    manager_selection_ = atom_of_screen(d, "WM_S");
    compositor_selection_ = atom_of_screen(d, "_NET_WM_CM_S");
    timestamp_ = XInternAtom(d, "TIMESTAMP", False);
    answer_ = XInternAtom(d, "_TAVREL_MANAGER_ANSWER", False);
    x_.sync_errors();
}

// Only then does the manager's answer come after it has taken in the new opacity: both
// selections belong to one client, whose ids share every bit outside the resource mask.
bool PaintedWithout::window_manager_composites() {
    Display* d = x_.display();
    const ::Window manager = XGetSelectionOwner(d, manager_selection_);
    const ::Window compositor = XGetSelectionOwner(d, compositor_selection_);
    const uint32_t mask = xcb_get_setup(XGetXCBConnection(d))->resource_id_mask;
    return damage_event_ >= 0 && manager && compositor && (manager & ~mask) == (compositor & ~mask);
}

// After the manager's answer, the frame it paints next: until it has repainted `parts`, or
// its damage pauses (a frame's rectangles come one right after another): what it leaves
// out is covered by other windows, where ours do not show.
bool PaintedWithout::repainted(std::vector<Area> parts) {
    Display* d = x_.display();
    const auto deadline = std::chrono::steady_clock::now() + repaint_deadline;
    auto wait_until = deadline;
    bool answered = false, painted = false;
    XEvent event;
    while (next_event(d, wait_until, event)) {
        if (event.type == SelectionNotify && event.xselection.requestor == requestor_) {
            answered = true;
        } else if (answered && event.type == damage_event_ + XDamageNotify) {
            const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            parts = uncovered(parts, {area.x, area.y, area.width, area.height});
            if (parts.empty()) return true;
            painted = true;
            wait_until = std::min(deadline, std::chrono::steady_clock::now() + frame_pause);
        }
    }
    return painted;
}

bool PaintedWithout::read(const std::vector<LeftOut>& windows, const std::function<void()>& read) {
    auto lock = x_.lock();
    Display* d = x_.display();
    if (!window_manager_composites()) return false;
    XSync(d, True);  // what the last time left queued
    // Made for this read only: nobody reads the connection in between.
    const Damage damage = XDamageCreate(d, x_.root(), XDamageReportRawRectangles);
    std::vector<Opacity> before;
    std::vector<Area> parts;  // of the windows that change: only those are repainted
    const unsigned long transparent = 0;
    for (const LeftOut& left_out : windows) {
        const auto value = window_property(d, left_out.window, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL);
        if (!value.empty() && value.front() == transparent) continue;
        before.push_back({left_out.window, value.empty() ? std::nullopt : std::optional(value.front())});
        parts.push_back(left_out.part);
        XChangeProperty(d, left_out.window, opacity_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&transparent), 1);
    }
    XConvertSelection(d, manager_selection_, timestamp_, answer_, requestor_, CurrentTime);
    XFlush(d);
    const bool painted = parts.empty() || repainted(parts);
    if (painted) read();
    for (const Opacity& o : before) {
        if (o.value)
            XChangeProperty(d, o.window, opacity_, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&*o.value), 1);
        else
            XDeleteProperty(d, o.window, opacity_);
    }
    XDamageDestroy(d, damage);
    x_.sync_errors();  // windows that have gone meanwhile
    return painted;
}

}  // namespace fw::gtk
