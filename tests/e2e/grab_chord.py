#!/usr/bin/python3
# Another program that holds a global hotkey: grabs Ctrl + the key named by its argument
# (an X keysym name such as "4") on the root window, as a desktop's own shortcut daemon
# would, then prints "grabbed" and keeps the grab until it is ended.
#   tests/e2e/grab_chord.py KEYSYM
import ctypes
import signal
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                         ctypes.c_int, ctypes.c_int, ctypes.c_int]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

CONTROL, LOCK, NUM_LOCK = 1 << 2, 1 << 1, 1 << 4  # Num Lock is Mod2 on the test desktop
GRAB_MODE_ASYNC = 1

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("grab_chord: cannot open the display")
keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(sys.argv[1].encode()))
if not keycode:
    sys.exit(f"grab_chord: no key for {sys.argv[1]}")
root = x11.XDefaultRootWindow(display)
# Every Caps Lock / Num Lock combination, so the chord is taken whatever the lock state.
for locks in (0, LOCK, NUM_LOCK, LOCK | NUM_LOCK):
    x11.XGrabKey(display, keycode, CONTROL | locks, root, 1, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC)
x11.XSync(display, 0)
print("grabbed", flush=True)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
signal.pause()
