#!/usr/bin/python3
# Asks the window manager to show the desktop, as a desktop's "show desktop" button does:
# the _NET_SHOWING_DESKTOP message to the root window (1 shows the desktop, 0 ends it).
#   tests/e2e/show_desktop.py 1|0
import ctypes
import sys

xlib = ctypes.CDLL("libX11.so.6")


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY, SUBSTRUCTURE_REDIRECT = 1 << 19, 1 << 20
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                            ctypes.POINTER(Event)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("show_desktop.py: cannot open the display")
root = xlib.XDefaultRootWindow(display)
event = Event()
event.client.type = CLIENT_MESSAGE
event.client.window = root
event.client.message_type = xlib.XInternAtom(display, b"_NET_SHOWING_DESKTOP", False)
event.client.format = 32
event.client.data[0] = int(sys.argv[1])
xlib.XSendEvent(display, root, False, SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT, ctypes.byref(event))
xlib.XSync(display, False)
xlib.XCloseDisplay(display)
