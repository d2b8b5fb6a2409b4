#include "x11_pointer_position.h"

#include <X11/extensions/XInput2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <exception>

#include "fw/failure.h"
#include "x11_raw_events.h"

namespace fw::gtk {
namespace {

// While the follower does not ask (no skin shown), nothing else reads the raw events:
// unread, they would pile up in the server for as long as the mouse moves. A thread reads
// them when they come, at most once a second, so it costs nothing at rest and next to
// nothing while the pointer moves (the follower's own reads keep them few).
constexpr int drain_pause_ms = 1000;

}  // namespace

X11PointerPosition::X11PointerPosition(std::chrono::milliseconds stale_at_most)
    : stale_at_most_(stale_at_most), wake_(eventfd(0, EFD_CLOEXEC)) {
    if (wake_ < 0) fail("cannot follow the pointer: no eventfd");
    auto lock = x_.lock();
    raw_motion_ = select_raw_events(x_, {XI_RawMotion}).has_value();
    if (raw_motion_) thread_ = std::thread([this] { keep_drained(); });
}

X11PointerPosition::~X11PointerPosition() {
    const uint64_t one = 1;
    if (write(wake_, &one, sizeof one) != sizeof one) std::terminate();  // the thread would never end
    if (thread_.joinable()) thread_.join();
    close(wake_);
}

// Only raw motions are selected on this connection, so any event counts as one. Reading
// what has arrived does not wait for the server. Call holding the lock.
bool X11PointerPosition::drain() {
    Display* d = x_.display();
    bool any = false;
    for (int queued = XEventsQueued(d, QueuedAfterReading); queued > 0; --queued) {
        XEvent event;
        XNextEvent(d, &event);
        any = true;
    }
    return any;
}

void X11PointerPosition::keep_drained() {
    std::array<pollfd, 2> waits{pollfd{ConnectionNumber(x_.display()), POLLIN, 0},
                                pollfd{wake_, POLLIN, 0}};
    for (;;) {
        if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
        if (waits[1].revents != 0 || (waits[0].revents & (POLLERR | POLLHUP))) return;
        if (waits[0].revents & POLLIN) {
            auto lock = x_.lock();
            moved_ = drain() || moved_;
        }
        // The pause ends early only to end the thread.
        if (poll(&waits[1], 1, drain_pause_ms) != 0) return;
    }
}

bool X11PointerPosition::read(Point& out) {
    auto lock = x_.lock();
    const auto now = std::chrono::steady_clock::now();
    // Draining first: a motion seen is answered by a query made after it.
    const bool moved = drain() || moved_;
    moved_ = false;
    if (known_ && raw_motion_ && !moved && now - asked_at_ < stale_at_most_) {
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
