#!/usr/bin/python3
# Clicks an item of a program's tray menu as a tray host does: finds the program's
# StatusNotifierItem among those registered with the watcher (tests/e2e/sni_watcher.py),
# reads its com.canonical.dbusmenu layout, and sends the "clicked" event to the item with
# the given label. Exits 0 once the event is answered.
#   tests/e2e/tray_menu.py PID LABEL
import sys
import time

import dbus

ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


def item_of(bus, pid):
    """The bus name of the live item registered by process `pid`, or None."""
    watcher = bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher")
    names = watcher.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems",
                        dbus_interface=dbus.PROPERTIES_IFACE)
    daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for name in names:
        name = str(name).split("/")[0]
        if daemon.NameHasOwner(name, dbus_interface="org.freedesktop.DBus") and \
                daemon.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus") == pid:
            return name
    return None


def item_id(layout, label):
    for child in layout[2]:
        if str(child[1].get("label", "")) == label:
            return int(child[0])
    return None


def main():
    pid, label = int(sys.argv[1]), sys.argv[2]
    bus = dbus.SessionBus()
    deadline = time.monotonic() + 20
    name = item_of(bus, pid)
    while name is None and time.monotonic() < deadline:
        time.sleep(0.2)
        name = item_of(bus, pid)
    if name is None:
        sys.exit(f"tray_menu.py: process {pid} has no tray item")
    item = bus.get_object(name, "/StatusNotifierItem")
    menu = bus.get_object(name, item.Get(ITEM, "Menu", dbus_interface=dbus.PROPERTIES_IFACE))
    _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"), dbus_interface=MENU)
    wanted = item_id(layout, label)
    if wanted is None:
        sys.exit(f"tray_menu.py: no menu item labelled {label}")
    menu.Event(wanted, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(int(time.time())),
               dbus_interface=MENU, timeout=10)


main()
