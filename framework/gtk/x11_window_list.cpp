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
      type_atom_(XInternAtom(x_.display(), "_NET_WM_WINDOW_TYPE", False)),
      desktop_type_atom_(XInternAtom(x_.display(), "_NET_WM_WINDOW_TYPE_DESKTOP", False)),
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
    ending_ = true;
    wake();
    thread_.join();
    close(wake_);
}

void X11WindowList::wake() {
    const uint64_t one = 1;
    if (write(wake_, &one, sizeof one) != sizeof one) std::terminate();  // the thread would never end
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
                // Client messages sent to the root are requests to the window manager, made
                // with every keep-above request of ours: they change nothing themselves.
                if (event.type != ClientMessage &&
                    (event.xany.window == x_.root() || event.type != PropertyNotify))
                    count_change(event);
                if (event.type == PropertyNotify) handle(event.xproperty);
                if (event.type == DestroyNotify) forget_unlisted(event.xdestroywindow.window);
            }
        }
        if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
        if (waits[1].revents != 0) {
            uint64_t count = 0;
            if (ending_ || read(wake_, &count, sizeof count) != sizeof count) return;
        }
        if (waits[0].revents & (POLLERR | POLLHUP)) return;
    }
}

void X11WindowList::count_change(const XEvent& event) {
    std::scoped_lock guard(mutex_);
    ++screen_changes_;
    if (event.type == ConfigureNotify)
        ++reconfigured_[event.xconfigure.window];
    else if (event.type == DestroyNotify)
        reconfigured_.erase(event.xdestroywindow.window);
}

uint64_t X11WindowList::screen_changes_besides(::Window window) const {
    std::scoped_lock guard(mutex_);
    const auto it = reconfigured_.find(window);
    return screen_changes_ - (it == reconfigured_.end() ? 0 : it->second);
}

void X11WindowList::handle(const XPropertyEvent& event) {
    if (event.window == x_.root()) {
        if (event.atom == active_atom_)
            read_active();
        else if (event.atom == list_atom_)
            read_list();
        return;
    }
    if (event.atom != class_atom_ && event.atom != title_atom_ && event.atom != type_atom_) return;
    Named names = read_names(event.window);
    std::scoped_lock guard(mutex_);
    if (auto it = named_.find(event.window); it != named_.end()) {
        it->second = names;
        index_by_class();
    }
    if (auto it = unlisted_.find(event.window); it != unlisted_.end()) it->second = std::move(names);
}

void X11WindowList::index_by_class() {
    by_class_.clear();
    for (const auto& listed : order_) by_class_[listed.second->class_name].push_back(listed);
}

void X11WindowList::forget_unlisted(::Window window) {
    std::scoped_lock guard(mutex_);
    unlisted_.erase(window);
}

void X11WindowList::read_active() {
    const auto active = window_property(x_.display(), x_.root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    x_.take_errors();
    std::scoped_lock guard(mutex_);
    active_ = active.empty() ? 0 : active.front();
}

X11WindowList::Named X11WindowList::read_names(::Window window) {
    Named names{window_class(x_.display(), window), window_title(x_.display(), window)};
    const auto types = window_property(x_.display(), window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    names.desktop = std::ranges::find(types, desktop_type_atom_) != types.end();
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
    named_ = std::move(named);
    order_.clear();
    for (const unsigned long w : listed) order_.emplace_back(w, &named_.at(w));
    index_by_class();
    for (const unsigned long w : listed) unlisted_.erase(w);  // listed now: followed as such
}

::Window X11WindowList::active() const {
    std::scoped_lock guard(mutex_);
    return active_;
}

std::string X11WindowList::class_of(::Window window) {
    {
        std::scoped_lock guard(mutex_);
        if (const auto it = named_.find(window); it != named_.end()) return it->second.class_name;
        if (const auto it = unlisted_.find(window); it != unlisted_.end()) return it->second.class_name;
    }
    auto lock = x_.lock();
    // Listening before reading, as for the listed windows; StructureNotify tells its end.
    XSelectInput(x_.display(), window, PropertyChangeMask | StructureNotifyMask);
    Named names{window_class(x_.display(), window), window_title(x_.display(), window)};
    // Waiting for the replies may have queued events the thread has not seen yet.
    if (XEventsQueued(x_.display(), QueuedAlready) > 0) wake();
    if (!x_.take_errors().empty()) return {};  // no such window: nothing to follow
    std::scoped_lock guard(mutex_);
    return unlisted_.insert_or_assign(window, std::move(names)).first->second.class_name;
}

::Window X11WindowList::find(const std::string& class_name,
                             const std::optional<std::string>& title) const {
    std::scoped_lock guard(mutex_);
    const auto of_class = by_class_.find(class_name);
    if (of_class == by_class_.end()) return 0;
    const auto found = std::ranges::find_if(
        of_class->second, [&](const auto& listed) { return !title || listed.second->title == *title; });
    return found == of_class->second.end() ? 0 : found->first;
}

::Window X11WindowList::desktop() const {
    std::scoped_lock guard(mutex_);
    const auto found = std::ranges::find_if(order_,
                                            [](const auto& listed) { return listed.second->desktop; });
    return found == order_.end() ? 0 : found->first;
}

}  // namespace fw::gtk
