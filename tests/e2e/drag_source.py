#!/usr/bin/python3
# Another program's window that offers a link for drag and drop, as a browser's address bar
# or a file manager would (a file:// address for a file). Its X role is "e2e-drag". When a
# drag ends it prints "drag ended: dropped" or "drag ended: refused".
#   tests/e2e/drag_source.py URL
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

url = sys.argv[1]
refused = False


def on_begin(_widget, _context):
    global refused
    refused = False


def on_data_get(_widget, _context, data, info, _time):
    if info == 0:
        data.set_uris([url])
    else:
        data.set_text(url, -1)


def on_failed(_widget, _context, _result):
    global refused
    refused = True
    return False


def on_end(_widget, _context):
    print("drag ended: " + ("refused" if refused else "dropped"), flush=True)


window = Gtk.Window(title="e2e drag")
window.set_role("e2e-drag")
window.set_default_size(200, 120)
window.move(40, 40)
source = Gtk.EventBox()
source.add(Gtk.Label(label="drag me"))
window.add(source)
source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK,
                       [Gtk.TargetEntry.new("text/uri-list", 0, 0), Gtk.TargetEntry.new("text/plain", 0, 1)],
                       Gdk.DragAction.COPY | Gdk.DragAction.LINK | Gdk.DragAction.MOVE)
source.connect("drag-begin", on_begin)
source.connect("drag-data-get", on_data_get)
source.connect("drag-failed", on_failed)
source.connect("drag-end", on_end)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
