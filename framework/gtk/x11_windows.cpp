// Windows of every program, through the window manager's EWMH properties.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <utility>

#include "x11_compose.h"
#include "x11_desktop.h"
#include "x11_properties.h"

namespace fw::gtk {
namespace {

constexpr long net_wm_state_remove = 0, net_wm_state_add = 1;

}  // namespace

// The windows are redirected for the whole run, not for each capture: a window redirected
// at capture time starts with a copy of what the screen shows, so its hidden parts (those
// under our protected windows) would show the protected window until its program
// repaints them.
X11Desktop::X11Desktop(std::function<void(const OwnWindowRequest&)> own_window_request,
                       std::function<double()> text_scale)
    : own_window_request_(std::move(own_window_request)), text_scale_(std::move(text_scale)) {
    auto lock = x_.lock();
    redirected_ = redirect_top_levels(x_.display());
    x_.sync_errors();
}

void X11Desktop::add_own_window(Hwnd window) {
    std::scoped_lock guard(own_mutex_);
    own_windows_.insert(window);
}

void X11Desktop::remove_own_window(Hwnd window) {
    std::scoped_lock guard(own_mutex_);
    own_windows_.erase(window);
    protected_windows_.erase(window);
    last_requests_.erase(window);
}

void X11Desktop::set_content_protected(Hwnd window, bool protect) {
    std::scoped_lock guard(own_mutex_);
    if (protect)
        protected_windows_.insert(window);
    else
        protected_windows_.erase(window);
}

std::set<Hwnd> X11Desktop::protected_windows() {
    std::scoped_lock guard(own_mutex_);
    return protected_windows_;
}

// The follower asks for the same place and stacking of its overlay a hundred times a
// second: once carried out, the same request again changes nothing until something on the
// screen has changed (a move, a restack, a map or unmap, of any window but the moves and
// restacks the request itself made), so it is not sent. An activation is always sent: the
// focus can move without any of these.
bool X11Desktop::repeats_last_request(const WindowPosIntent& intent) {
    const uint64_t changes = window_list().screen_changes_besides(intent.window);
    std::scoped_lock guard(own_mutex_);
    LastRequest& last = last_requests_[intent.window];
    const bool repeat = !intent.activate && last.intent == intent && last.screen_changes == changes;
    last = {intent, changes};
    return repeat;
}

bool X11Desktop::is_own(Hwnd window) {
    // The lock ends with this call, so callers act on the answer without holding `own_mutex_`.
    std::scoped_lock guard(own_mutex_);
    return own_windows_.contains(window);
}

std::vector<unsigned long> X11Desktop::property(::Window window, const char* name, unsigned long type) {
    auto values = window_property(x_.display(), window, name, type);
    x_.take_errors();
    return values;
}

X11WindowList& X11Desktop::window_list() {
    std::call_once(window_list_made_, [this] { window_list_ = std::make_unique<X11WindowList>(); });
    return *window_list_;
}

// With no active window (nothing focused, or no window manager yet, as when a program that
// starts at login comes up before it) the keyboard goes to the desktop: the desktop is in
// front, as its window is on Windows once the presenter clicks on it.
Hwnd X11Desktop::get_foreground_window_impl() {
    const ::Window active = window_list().active();
    return active ? active : x_.root();
}

std::string X11Desktop::get_class_name_impl(Hwnd window) { return window_list().class_of(window); }

Hwnd X11Desktop::get_shell_window_impl() { return window_list().desktop(); }

Hwnd X11Desktop::find_window_impl(const std::string& class_name,
                                  const std::optional<std::string>& title) {
    return window_list().find(class_name, title);
}

bool X11Desktop::is_window_visible_impl(Hwnd window) {
    auto lock = x_.lock();
    XWindowAttributes attributes{};
    const bool ok = window && XGetWindowAttributes(x_.display(), window, &attributes);
    x_.take_errors();
    return ok && attributes.map_state == IsViewable;
}

std::optional<Rect> X11Desktop::get_window_rect_impl(Hwnd window) {
    auto lock = x_.lock();
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    ::Window child = 0;
    if (!window || !XGetWindowAttributes(x_.display(), window, &attributes) ||
        !XTranslateCoordinates(x_.display(), window, x_.root(), 0, 0, &x, &y, &child)) {
        x_.take_errors();
        return std::nullopt;
    }
    // The rectangle includes the frame, as on the original platform.
    auto frame = property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);  // left right top bottom
    frame.resize(4, 0);
    const auto l = static_cast<int>(frame[0]), r = static_cast<int>(frame[1]);
    const auto t = static_cast<int>(frame[2]), b = static_cast<int>(frame[3]);
    return Rect{x - l, y - t, x + attributes.width + r, y + attributes.height + b};
}

void X11Desktop::set_above(::Window window, bool above) {
    // Expects the lock held and leaves the sync to the caller. The state of a managed window
    // belongs to the window manager, so this is a request sent to the root window with the masks
    // the manager listens on.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_.display(), "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = above ? net_wm_state_add : net_wm_state_remove;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x_.display(), "_NET_WM_STATE_ABOVE", False));
    // Marks the request as coming from a normal application; `l[2]` stays 0 because only one state
    // changes.
    event.xclient.data.l[3] = 1;
    XSendEvent(x_.display(), x_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Another program's window, asked of its window manager.
void X11Desktop::place_foreign(const WindowPosIntent& intent) {
    Display* d = x_.display();
    const ::Window window = intent.window;
    if (intent.showing == Showing::Hidden) XUnmapWindow(d, window);
    if (intent.position) XMoveWindow(d, window, intent.position->x, intent.position->y);
    if (intent.size)  // X has no empty windows
        XResizeWindow(d, window, std::max(intent.size->width, 1U), std::max(intent.size->height, 1U));
    if (intent.stacking == Stacking::Topmost || intent.stacking == Stacking::NotTopmost)
        set_above(window, intent.stacking == Stacking::Topmost);
    if (intent.showing == Showing::Shown) XMapWindow(d, window);
    if (intent.stacking == Stacking::Topmost || intent.stacking == Stacking::Top) XRaiseWindow(d, window);
}

bool X11Desktop::set_window_pos_impl(const SetWindowPosCall&, const WindowPosIntent& intent) {
    if (!intent.window) return false;
    if (is_own(intent.window)) {
        if (!repeats_last_request(intent)) own_window_request_(intent);
        return true;
    }
    auto lock = x_.lock();
    place_foreign(intent);
    return x_.sync_errors().empty();
}

bool X11Desktop::set_focus_impl(Hwnd window) {
    auto lock = x_.lock();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_.display(), "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // a request from a pager-like tool: not refused as stealing
    XSendEvent(x_.display(), x_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    return window && x_.sync_errors().empty();
}

int32_t X11Desktop::get_window_long_impl(Hwnd window, int index) {
    std::scoped_lock guard(own_mutex_);
    const auto it = extended_styles_.find(window);
    return index == GWL_EXSTYLE && it != extended_styles_.end() ? it->second : 0;
}

int32_t X11Desktop::set_window_long_impl(Hwnd window, int index, int32_t value) {
    if (index != GWL_EXSTYLE) return 0;
    std::scoped_lock guard(own_mutex_);
    return std::exchange(extended_styles_[window], value);
}

}  // namespace fw::gtk
