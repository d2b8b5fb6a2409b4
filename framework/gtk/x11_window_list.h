#pragma once
// The windows of every program as the window manager lists them (_NET_CLIENT_LIST), the
// active one (_NET_ACTIVE_WINDOW) and each listed or asked-about window's class, title and
// whether it is the desktop's own window (_NET_WM_WINDOW_TYPE_DESKTOP), kept from X
// events on a connection and a thread of their own, so asking costs no round trip: the
// pointer overlay's follower asks for them a hundred times a second. What a query answers
// may lag the server by the few milliseconds an event takes to arrive. It also counts the
// changes on the screen (a window of any program mapped, unmapped, moved, resized or
// restacked, the window manager's lists changed), so a request that would change nothing
// can be told apart.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "x11_connection.h"

namespace fw::gtk {

class X11WindowList {
public:
    X11WindowList();  ///< reads the lists once, then follows them; Failure without a display
    ~X11WindowList();
    X11WindowList(const X11WindowList&) = delete;
    X11WindowList& operator=(const X11WindowList&) = delete;

    ::Window active() const;
    /// The window's class name; empty for a window that does not exist. A window the
    /// window manager does not list (one of our unmanaged windows may be the active one) is
    /// asked once and then followed as well, until it is destroyed.
    std::string class_of(::Window window);
    /// The first listed window of the class (and title, when given); 0 when none.
    ::Window find(const std::string& class_name, const std::optional<std::string>& title) const;
    /// The first listed window of the desktop type (the shell's desktop); 0 when none.
    ::Window desktop() const;
    /// Grows with every change on the screen seen so far, leaving out the moves, resizes and
    /// restacks of `window` itself: what a request on `window` may have done is no reason
    /// to send it again (its mapping and unmapping count, as other requests cause them).
    uint64_t screen_changes_besides(::Window window) const;

private:
    struct Named {
        std::string class_name;
        std::string title;
        bool desktop = false;  ///< of the type _NET_WM_WINDOW_TYPE_DESKTOP
    };

    void read_events();
    void count_change(const XEvent& event);
    void handle(const XPropertyEvent& event);
    void forget_unlisted(::Window window);
    void wake();
    void read_active();
    void read_list();
    Named read_names(::Window window);

    /// Its events are read by this object's thread; class_of asks on it from others.
    X11Connection x_;
    Atom active_atom_, list_atom_, class_atom_, title_atom_, type_atom_, desktop_type_atom_;
    int wake_;  ///< an eventfd that makes the thread look at the events again, or end
    std::atomic<bool> ending_{false};
    mutable std::mutex mutex_;
    ::Window active_ = 0;
    using Listed = std::vector<std::pair<::Window, const Named*>>;
    void index_by_class();

    /// As the window manager lists them, each with its names in named_.
    Listed order_;
    /// The same by class, each in list order: the follower searches four classes a pass,
    /// which no window has on X11, so a search touches no listed window.
    std::unordered_map<std::string, Listed> by_class_;
    std::map<::Window, Named> named_;     ///< the listed windows
    std::map<::Window, Named> unlisted_;  ///< windows asked about that are not listed
    uint64_t screen_changes_ = 0;
    std::map<::Window, uint64_t> reconfigured_;  ///< a top-level window's own configure events
    std::thread thread_;
};

}  // namespace fw::gtk
