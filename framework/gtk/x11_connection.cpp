#include "x11_connection.h"

#include <algorithm>
#include <utility>

#include "fw/failure.h"

namespace fw::gtk {
namespace {

// The error handler is process-wide in Xlib; errors of GDK's connection go on to the
// handler that was there before ours.
std::mutex registry_mutex;
std::vector<X11Connection*> connections;
XErrorHandler previous_handler = nullptr;

}  // namespace

int collect_error(Display* display, XErrorEvent* event) {
    {
        std::scoped_lock guard(registry_mutex);
        for (X11Connection* c : connections) {
            // The connection's own lock is held by the thread whose request failed.
            if (c->display_ == display) {
                c->errors_.push_back(event->error_code);
                return 0;
            }
        }
    }
    return previous_handler ? previous_handler(display, event) : 0;
}

X11Connection::X11Connection() : display_(XOpenDisplay(nullptr)) {
    if (!display_) fail("cannot open the X display");
    std::scoped_lock guard(registry_mutex);
    if (connections.empty()) {
        XErrorHandler before = XSetErrorHandler(collect_error);
        if (before != collect_error) previous_handler = before;
    }
    connections.push_back(this);
}

X11Connection::~X11Connection() {
    {
        std::scoped_lock guard(registry_mutex);
        std::erase(connections, this);
    }
    XCloseDisplay(display_);
}

std::vector<unsigned char> X11Connection::sync_errors() {
    XSync(display_, False);
    return take_errors();
}

std::vector<unsigned char> X11Connection::take_errors() { return std::exchange(errors_, {}); }

}  // namespace fw::gtk
