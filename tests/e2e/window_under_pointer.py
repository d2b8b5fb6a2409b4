#!/usr/bin/python3
# Prints the id of the root's child under the pointer (a window manager's frame, or a
# window it does not manage), as the X server answers QueryPointer: the window a click
# there reaches. xdotool names only windows a window manager manages.
import ctypes

xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XQueryPointer.argtypes = ([ctypes.c_void_p, ctypes.c_ulong] + [ctypes.POINTER(ctypes.c_ulong)] * 2 +
                               [ctypes.POINTER(ctypes.c_int)] * 4 + [ctypes.POINTER(ctypes.c_uint)])
display = xlib.XOpenDisplay(None)
if not display:
    raise SystemExit("window_under_pointer: no X display")
root, child = ctypes.c_ulong(), ctypes.c_ulong()
coordinate, mask = ctypes.c_int(), ctypes.c_uint()
xlib.XQueryPointer(display, xlib.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(child),
                   *[ctypes.byref(coordinate)] * 4, ctypes.byref(mask))
print(child.value)
