#!/usr/bin/python3
# A minimal org.freedesktop.Notifications server for the end-to-end desktop: writes each
# notification as one JSON line to the file named by its argument.
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.Notifications"


class Server(dbus.service.Object):
    def __init__(self, bus, path):
        self.path = path
        self.count = 0
        self.name = dbus.service.BusName(INTERFACE, bus)
        super().__init__(bus, "/org/freedesktop/Notifications")

    @dbus.service.method(INTERFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, icon, summary, body, actions, hints, timeout):
        self.count += 1
        with open(self.path, "a", encoding="utf-8") as out:
            out.write(json.dumps({"app_name": str(app_name), "summary": str(summary),
                                  "body": str(body)}, ensure_ascii=False) + "\n")
        return self.count

    @dbus.service.method(INTERFACE, out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(INTERFACE, out_signature="ssss")
    def GetServerInformation(self):
        return ("e2e", "tavrel", "1", "1.2")


DBusGMainLoop(set_as_default=True)
server = Server(dbus.SessionBus(), sys.argv[1])
GLib.MainLoop().run()
