#pragma once
// Reading a window's properties on an X connection. Each read is one round trip; errors
// (a window that has gone) go to the connection's error handler and read as empty.
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace fw::gtk {

/// A property of 32-bit items (windows, atoms, cardinals) of `type`; empty when absent.
std::vector<unsigned long> window_property(Display* display, ::Window window, const char* name,
                                           unsigned long type);
/// _NET_WM_NAME (UTF-8); empty when absent.
std::string window_title(Display* display, ::Window window);
/// The class part of WM_CLASS; empty when absent.
std::string window_class(Display* display, ::Window window);

}  // namespace fw::gtk
