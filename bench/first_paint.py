#!/usr/bin/python3
# Watches an area of the screen for its first change: samples it once it has been still
# for a quarter of a second, prints "ready", then reads it every 5 ms (one read takes
# about 1 ms) and prints the wall-clock time (nanoseconds since the epoch, as `date +%s%N`)
# of the first read that differs. Exits 1 when nothing changes within a minute.
#   bench/first_paint.py X Y WIDTH HEIGHT
import sys
import time

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402

x, y, width, height = (int(v) for v in sys.argv[1:5])
root = Gdk.get_default_root_window()


def area():
    return Gdk.pixbuf_get_from_window(root, x, y, width, height).get_pixels()


def still_area():
    """The area once five reads 50 ms apart agree: the compositor has painted the desktop."""
    last, same = area(), 0
    while same < 5:
        time.sleep(0.05)
        now = area()
        same = same + 1 if now == last else 0
        last = now
    return last


before = still_area()
print("ready", flush=True)
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    if area() != before:
        print(time.time_ns(), flush=True)
        sys.exit(0)
    time.sleep(0.005)
sys.exit(1)
