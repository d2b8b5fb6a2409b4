/*
 * Asks the server for raw device events and reports success only after the version and the
 * selection have both been accepted.
 */
#include "x11_raw_events.h"

#include <X11/extensions/XInput2.h>

namespace fw::gtk {

std::optional<int> select_raw_events(X11Connection& x, std::initializer_list<int> events) {
    // 2.2 is announced as our version, and the server's answer overwrites it: 2.1 gives 21 and is
    // refused.
    int opcode = 0, event = 0, error = 0, major = 2, minor = 2;
    Display* d = x.display();
    if (!XQueryExtension(d, "XInputExtension", &opcode, &event, &error)) return std::nullopt;
    // 2.2 or later: with 2.0 announced, raw events stop during any grab.
    if (XIQueryVersion(d, &major, &minor) != Success || major * 10 + minor < 22) return std::nullopt;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    for (const int e : events) XISetMask(bits, e);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(d, x.root(), &mask, 1);
    if (!x.sync_errors().empty()) return std::nullopt;
    return opcode;
}

}  // namespace fw::gtk
