/*
 * Fetches window properties through Xlib and copies them into C++ containers, freeing Xlib's own
 * buffers before returning. Each reader starts from an empty result and fills it only when the
 * reply has the expected form.
 */
#include "x11_properties.h"

#include <X11/Xutil.h>

namespace fw::gtk {

std::vector<unsigned long> window_property(Display* display, ::Window window, const char* name,
                                           unsigned long type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    const Atom atom = XInternAtom(display, name, False);
    // The length counts 32-bit units, so at most 4096 items are read and a longer list is cut
    // there.
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands over 32-bit items as longs, which take 8 bytes each on 64-bit Linux, so they
        // must not be read as uint32_t.
        const auto* values = reinterpret_cast<unsigned long*>(data);
        out.assign(values, values + count);
    }
    if (data) XFree(data);
    return out;
}

std::string window_title(Display* display, ::Window window) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // Here 4096 units are 16384 bytes of title.
    if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return title;
}

std::string window_class(Display* display, ::Window window) {
    XClassHint hint{};
    std::string name;
    if (window && XGetClassHint(display, window, &hint)) {
        name = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

}  // namespace fw::gtk
