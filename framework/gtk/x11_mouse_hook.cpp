#include "x11_mouse_hook.h"

#include <X11/extensions/XInput2.h>

#include <thread>

#include "fw/failure.h"
#include "x11_connection.h"
#include "x11_raw_events.h"

namespace fw::gtk {
namespace {

struct Hook {
    X11Connection x;
    int opcode = 0;
    std::function<void(const MouseEvent&)> callback;
};

MouseEvent to_mouse_event(const XIRawEvent& raw) {
    MouseEvent out;
    out.kind = raw.evtype == XI_RawButtonPress ? MouseEvent::Kind::Press : MouseEvent::Kind::Release;
    switch (raw.detail) {
        case 1: out.button = MouseButton::Left; break;
        case 2: out.button = MouseButton::Middle; break;
        case 3: out.button = MouseButton::Right; break;
        default: out.kind = MouseEvent::Kind::Other; break;  // the wheel (4-7) and side buttons
    }
    return out;
}

void read_events(Hook& hook) {
    Display* d = hook.x.display();
    for (;;) {
        XEvent event;
        XNextEvent(d, &event);  // the only reader of this connection: no lock needed
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != hook.opcode || !XGetEventData(d, cookie))
            continue;
        const auto mouse = to_mouse_event(*static_cast<XIRawEvent*>(cookie->data));
        XFreeEventData(d, cookie);
        run_guarded([&] { hook.callback(mouse); });
    }
}

}  // namespace

bool X11MouseHooks::install(std::function<void(const MouseEvent&)> callback) {
    auto hook = std::make_shared<Hook>();
    hook->callback = std::move(callback);
    {
        auto lock = hook->x.lock();
        const auto opcode = select_raw_events(hook->x, {XI_RawButtonPress, XI_RawButtonRelease});
        if (!opcode) return false;
        hook->opcode = *opcode;
    }
    try {
        std::thread([hook] { read_events(*hook); }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    std::scoped_lock guard(mutex_);
    hooks_.push_back(hook);
    return true;
}

}  // namespace fw::gtk
