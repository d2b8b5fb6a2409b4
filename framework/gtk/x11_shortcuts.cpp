#include "x11_shortcuts.h"

#include <X11/Xlib-xcb.h>
#include <X11/keysym.h>
#include <glib-unix.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace fw::gtk {
namespace {

// The modifier that Num Lock sets on this server (Mod2 on most).
unsigned find_num_lock_mask(Display* d) {
    // The map has eight rows of `max_keypermod` key codes, one row per modifier. Num Lock found in
    // row 4 gives 1 << 4 = 16, which is Mod2Mask; without such a key the mask stays 0.
    XModifierKeymap* map = XGetModifierMapping(d);
    const KeyCode num_lock = XKeysymToKeycode(d, XK_Num_Lock);
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && num_lock; ++modifier)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[modifier * map->max_keypermod + k] == num_lock) mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask;
}

unsigned x_modifiers(uint32_t modifiers) {
    unsigned mask = 0;
    if (modifiers & Accelerator::Shift) mask |= ShiftMask;
    if (modifiers & Accelerator::Ctrl) mask |= ControlMask;
    if (modifiers & Accelerator::Alt) mask |= Mod1Mask;
    if (modifiers & Accelerator::Meta) mask |= Mod4Mask;
    return mask;
}

gboolean on_readable(gint, GIOCondition, gpointer data) {
    static_cast<X11Shortcuts*>(data)->dispatch_events();
    return G_SOURCE_CONTINUE;
}

gboolean on_idle(gpointer data) {
    static_cast<X11Shortcuts*>(data)->dispatch_queued();
    return G_SOURCE_REMOVE;
}

}  // namespace

X11Shortcuts::X11Shortcuts(PressHandler on_press) : on_press_(std::move(on_press)) {
    auto lock = x_.lock();
    num_lock_mask_ = find_num_lock_mask(x_.display());
    watch_ = g_unix_fd_add(ConnectionNumber(x_.display()), G_IO_IN, on_readable, this);
}

X11Shortcuts::~X11Shortcuts() {
    g_source_remove(watch_);
    auto lock = x_.lock();
    if (idle_) g_source_remove(idle_);
}

std::optional<X11Shortcuts::Grab> X11Shortcuts::to_grab(const Accelerator& chord) {
    const KeySym symbol = keysym_for_key(chord.key);
    const KeyCode code = symbol ? XKeysymToKeycode(x_.display(), symbol) : 0;
    if (!code) return std::nullopt;
    return Grab{code, x_modifiers(chord.modifiers)};
}

std::array<unsigned, 4> X11Shortcuts::with_lock_states(unsigned modifiers) const {
    return {modifiers, modifiers | LockMask, modifiers | num_lock_mask_,
            modifiers | LockMask | num_lock_mask_};
}

// Checked requests: a refusal comes back with the request itself, never through Xlib's
// error handler. That handler is process-wide, and while GDK's error traps are pushed on the
// main thread GDK's own handler stands in, dropping the errors of connections it did not open.
bool X11Shortcuts::grab_every_lock_state(const Grab& key) {
    xcb_connection_t* connection = XGetXCBConnection(x_.display());
    std::vector<xcb_void_cookie_t> requests;
    for (const unsigned modifiers : with_lock_states(key.second))
        requests.push_back(xcb_grab_key_checked(
            connection, 0, static_cast<xcb_window_t>(x_.root()), static_cast<uint16_t>(modifiers),
            static_cast<xcb_keycode_t>(key.first), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool granted = true;
    for (const xcb_void_cookie_t request : requests) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, request)) {
            granted = false;  // BadAccess: another client holds this combination
            std::free(error);
        }
    }
    return granted;
}

bool X11Shortcuts::grab(const Accelerator& chord) {
    auto lock = x_.lock();
    const auto key = to_grab(chord);
    if (!key) return false;
    if (!grab_every_lock_state(*key)) {
        // Another client holds one of the combinations: give back those we got.
        ungrab(*key);
        x_.sync_errors();
        return false;
    }
    grabs_[*key] = chord;
    // The checks may have read events off the socket, which then no longer reports them.
    if (!idle_) idle_ = g_idle_add(on_idle, this);
    return true;
}

void X11Shortcuts::ungrab(const Grab& key) {
    for (const unsigned modifiers : with_lock_states(key.second))
        XUngrabKey(x_.display(), static_cast<int>(key.first), modifiers, x_.root());
}

void X11Shortcuts::release(const Accelerator& chord) {
    auto lock = x_.lock();
    const auto key = to_grab(chord);
    if (!key) return;
    ungrab(*key);
    grabs_.erase(*key);
    x_.sync_errors();
}

void X11Shortcuts::dispatch_queued() {
    {
        auto lock = x_.lock();
        idle_ = 0;
    }
    dispatch_events();
}

void X11Shortcuts::dispatch_events() {
    std::vector<Accelerator> pressed;
    {
        auto lock = x_.lock();
        const unsigned relevant = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
        while (XPending(x_.display())) {
            XEvent event;
            XNextEvent(x_.display(), &event);
            if (event.type != KeyPress) continue;
            // Lock bits are dropped to match the stored key: Ctrl+Shift with Num Lock arrives as
            // 21 and is looked up as 5.
            const auto it = grabs_.find({event.xkey.keycode, event.xkey.state & relevant});
            if (it != grabs_.end()) pressed.push_back(it->second);
        }
    }
    // Called after the lock is released, because the mutex is not recursive and a handler may call
    // `grab` or `release`.
    for (const auto& chord : pressed) on_press_(chord);
}

}  // namespace fw::gtk
