#include "x11_window_list.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>

#include "fw/failure.h"
#include "x11_properties.h"

namespace fw::gtk {

X11WindowList::X11WindowList()
    : active_atom_(XInternAtom(x_.display(), "_NET_ACTIVE_WINDOW", False)),
      list_atom_(XInternAtom(x_.display(), "_NET_CLIENT_LIST", False)),
      class_atom_(XA_WM_CLASS),
      title_atom_(XInternAtom(x_.display(), "_NET_WM_NAME", False)),
      wake_(eventfd(0, EFD_CLOEXEC)) {
    if (wake_ < 0) fail("cannot follow the window list: no eventfd");
    auto lock = x_.lock();
    // Listening first, so that no change between the reads and the events is missed.
    XSelectInput(x_.display(), x_.root(), PropertyChangeMask | SubstructureNotifyMask);
    read_active();
    read_list();
    lock.unlock();
    thread_ = std::thread([this] { read_events(); });
}

X11WindowList::~X11WindowList() {
    const uint64_t one = 1;
    if (write(wake_, &one, sizeof one) != sizeof one) std::terminate();  // the thread would never end
    thread_.join();
    close(wake_);
}

void X11WindowList::read_events() {
    Display* d = x_.display();
    std::array<pollfd, 2> waits{pollfd{ConnectionNumber(d), POLLIN, 0}, pollfd{wake_, POLLIN, 0}};
    for (;;) {
        {
            auto lock = x_.lock();
            while (XPending(d) > 0) {
                XEvent event;
                XNextEvent(d, &event);
                if (event.xany.window == x_.root() || event.type != PropertyNotify) ++screen_changes_;
                if (event.type == PropertyNotify) handle(event.xproperty);
            }
        }
        if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
        if (waits[1].revents != 0) return;
        if (waits[0].revents & (POLLERR | POLLHUP)) return;
    }
}

void X11WindowList::handle(const XPropertyEvent& event) {
    if (event.window == x_.root()) {
        if (event.atom == active_atom_)
            read_active();
        else if (event.atom == list_atom_)
            read_list();
        return;
    }
    if (event.atom != class_atom_ && event.atom != title_atom_) return;
    Named names = read_names(event.window);
    std::scoped_lock guard(mutex_);
    if (auto it = named_.find(event.window); it != named_.end()) it->second = std::move(names);
}

void X11WindowList::read_active() {
    const auto active = window_property(x_.display(), x_.root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    x_.take_errors();
    std::scoped_lock guard(mutex_);
    active_ = active.empty() ? 0 : active.front();
}

X11WindowList::Named X11WindowList::read_names(::Window window) {
    Named names{window_class(x_.display(), window), window_title(x_.display(), window)};
    x_.take_errors();  // a window that has gone reads as nameless until the list drops it
    return names;
}

void X11WindowList::read_list() {
    const auto listed = window_property(x_.display(), x_.root(), "_NET_CLIENT_LIST", XA_WINDOW);
    x_.take_errors();
    std::map<::Window, Named> named;
    {
        std::scoped_lock guard(mutex_);
        for (const unsigned long w : listed)
            if (auto it = named_.find(w); it != named_.end()) named.insert(named_.extract(it));
    }
    for (const unsigned long w : listed) {
        if (named.contains(w)) continue;
        // Listening before reading, as for the root.
        XSelectInput(x_.display(), w, PropertyChangeMask);
        named.emplace(w, read_names(w));
    }
    std::scoped_lock guard(mutex_);
    order_.assign(listed.begin(), listed.end());
    named_ = std::move(named);
}

::Window X11WindowList::active() const {
    std::scoped_lock guard(mutex_);
    return active_;
}

std::optional<std::string> X11WindowList::class_of(::Window window) const {
    std::scoped_lock guard(mutex_);
    const auto it = named_.find(window);
    if (it == named_.end()) return std::nullopt;
    return it->second.class_name;
}

::Window X11WindowList::find(const std::string& class_name,
                             const std::optional<std::string>& title) const {
    std::scoped_lock guard(mutex_);
    const auto found = std::ranges::find_if(order_, [&](::Window w) {
        const Named& names = named_.at(w);
        return names.class_name == class_name && (!title || names.title == *title);
    });
    return found == order_.end() ? 0 : *found;
}

}  // namespace fw::gtk
