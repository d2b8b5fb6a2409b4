#!/usr/bin/python3
# Another program's window for the end-to-end tests: holds the keyboard focus while the
# program's global hotkeys are pressed. Its X role is "e2e-focus".
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

window = Gtk.Window(title="e2e focus")
window.set_role("e2e-focus")
window.set_default_size(300, 200)
window.move(40, 40)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
