#!/usr/bin/python3
# A wallpaper of one colour, published on the root as desktops publish theirs
# (_XROOTPMAP_ID), for as long as this program runs; removed when it is terminated.
#   tests/e2e/wallpaper.py RRGGBB
import ctypes
import signal
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
x11.XRootWindow.restype = ctypes.c_ulong
x11.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCreatePixmap.restype = ctypes.c_ulong
x11.XCreatePixmap.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint]
x11.XCreateGC.restype = ctypes.c_void_p
x11.XCreateGC.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_void_p]
x11.XSetForeground.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ulong]
x11.XFillRectangle.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

XA_PIXMAP = 20
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("wallpaper.py: no X display")
screen = x11.XDefaultScreen(display)
root = x11.XRootWindow(display, screen)
tile = x11.XCreatePixmap(display, root, 16, 16, x11.XDefaultDepth(display, screen))
gc = x11.XCreateGC(display, tile, 0, None)
x11.XSetForeground(display, gc, int(sys.argv[1], 16))
x11.XFillRectangle(display, tile, gc, 0, 0, 16, 16)
atom = x11.XInternAtom(display, b"_XROOTPMAP_ID", 0)
value = ctypes.c_ulong(tile)
x11.XChangeProperty(display, root, atom, XA_PIXMAP, 32, 0, ctypes.byref(value), 1)
x11.XSync(display, 0)


def stop(*_):
    x11.XDeleteProperty(display, root, atom)
    x11.XSync(display, 0)
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
signal.signal(signal.SIGINT, stop)
while True:
    signal.pause()
