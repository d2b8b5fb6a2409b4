#include "x11_pointer_position.h"

#include <X11/extensions/XInput2.h>

#include "x11_raw_events.h"

namespace fw::gtk {

X11PointerPosition::X11PointerPosition(std::chrono::milliseconds stale_at_most)
    : stale_at_most_(stale_at_most) {
    auto lock = x_.lock();
    raw_motion_ = select_raw_events(x_, {XI_RawMotion}).has_value();
}

// Only raw motions are selected on this connection, so any event counts as one. Reading
// what has arrived does not wait for the server.
bool X11PointerPosition::moved() {
    Display* d = x_.display();
    bool any = false;
    for (int queued = XEventsQueued(d, QueuedAfterReading); queued > 0; --queued) {
        XEvent event;
        XNextEvent(d, &event);
        any = true;
    }
    return any;
}

bool X11PointerPosition::read(Point& out) {
    auto lock = x_.lock();
    const auto now = std::chrono::steady_clock::now();
    // Draining first: a motion seen is answered by a query made after it.
    const bool moved_since = moved();
    if (known_ && raw_motion_ && !moved_since && now - asked_at_ < stale_at_most_) {
        out = *known_;
        return true;
    }
    ::Window root = 0, child = 0;
    int x = 0, y = 0, window_x = 0, window_y = 0;
    unsigned mask = 0;
    known_.reset();
    if (!XQueryPointer(x_.display(), x_.root(), &root, &child, &x, &y, &window_x, &window_y, &mask))
        return false;
    known_ = Point{x, y};
    asked_at_ = now;
    out = *known_;
    return true;
}

}  // namespace fw::gtk
