#pragma once
// A connection of our own to the X server, for work off the main thread (GDK's own
// connection belongs to the main thread). Every request is made holding the lock; errors
// the server reports on this connection are collected instead of ending the process.
#include <mutex>
#include <vector>

#include <X11/Xlib.h>

namespace fw::gtk {

class X11Connection {
public:
    X11Connection();  ///< Failure when the display cannot be opened
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const { return display_; }
    ::Window root() const { return DefaultRootWindow(display_); }
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

    /// Sends what was queued since the last call and waits for the server; returns the
    /// error codes it reported for them (BadAccess for a grab held by another client).
    /// Call holding the lock.
    std::vector<unsigned char> sync_errors();

    /// The error codes reported so far, without a round trip to the server. Enough after
    /// a request that has a reply: the errors of it and of every earlier request arrive
    /// before the reply does. Call holding the lock.
    std::vector<unsigned char> take_errors();

private:
    friend int collect_error(Display*, XErrorEvent*);
    Display* display_;
    std::mutex mutex_;
    std::vector<unsigned char> errors_;
};

}  // namespace fw::gtk
