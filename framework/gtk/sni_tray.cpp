/*
 * Shows the tray icon as two objects on the session bus: the item, with its icon, title and
 * clicks, and its menu in the com.canonical.dbusmenu form. The constructor exports both, requests
 * a bus name and hands that name to the StatusNotifierWatcher; from then on the tray host drives
 * the code by reading properties and calling methods. The static callbacks receive the SniTray as
 * user data and forward to its members, which turn clicks into TrayEvents for `on_event_`. Menu
 * ids join the two directions: menu_layout numbers the entries and menu_event maps a number back
 * to its entry.
 */
#include "sni_tray.h"

#include <unistd.h>

#include <filesystem>

#include "fw/log.h"

namespace fw::gtk {
namespace {

// The watcher is told only a bus name, so hosts look for the item at this conventional path. The
// menu's path is free, since the Menu property announces it.
constexpr const char* item_path = "/StatusNotifierItem";
constexpr const char* menu_path = "/MenuBar";

// The constructor picks the interfaces by position, item first and menu second, so their order
// must stay. GDBus checks calls against this description before the callbacks run, which is why
// they read parameters without testing types and end in a plain fallback for the one name left.
constexpr const char* interfaces_xml = R"XML(<node>
 <interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconThemePath" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
 </interface>
 <interface name="com.canonical.dbusmenu">
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <method name="GetLayout"><arg type="i" direction="in"/><arg type="i" direction="in"/>
   <arg type="as" direction="in"/><arg type="u" direction="out"/><arg type="(ia{sv}av)" direction="out"/></method>
  <method name="Event"><arg type="i" direction="in"/><arg type="s" direction="in"/>
   <arg type="v" direction="in"/><arg type="u" direction="in"/></method>
  <method name="AboutToShow"><arg type="i" direction="in"/><arg type="b" direction="out"/></method>
  <signal name="LayoutUpdated"><arg type="u"/><arg type="i"/></signal>
 </interface>
</node>)XML";

// Parsed once and kept for the life of the process; the registrations borrow their interface
// descriptions from it.
GDBusNodeInfo* node_info() {
    static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(interfaces_xml, nullptr);
    return info;
}

// A call is answered before the program acts on it: the click may end the program (quit)
// or hold the main loop for long (a dialog), and the tray host waits for the answer.
void on_item_call(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
                  GDBusMethodInvocation* invocation, gpointer data) {
    // Copied because answering consumes the invocation, to which `method` belongs.
    const std::string name = method;
    g_dbus_method_invocation_return_value(invocation, nullptr);
    static_cast<SniTray*>(data)->item_method(name);
}

GVariant* on_item_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                           GError**, gpointer data) {
    return static_cast<SniTray*>(data)->item_property(name);
}

void on_menu_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* tray = static_cast<SniTray*>(data);
    const std::string name = method;
    if (name == "GetLayout") {
        // The revision stays 1, as nothing here changes the menu or emits LayoutUpdated. The `@`
        // takes the ready-made layout value and its floating reference.
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(u@(ia{sv}av))", 1u, tray->menu_layout()));
    } else if (name == "Event") {
        int32_t item = 0;
        const char* event_id = nullptr;
        // `&s` borrows the text from `parameters` instead of copying it; the two nulls skip the
        // event's data and timestamp.
        g_variant_get(parameters, "(i&svu)", &item, &event_id, nullptr, nullptr);
        const std::string event = event_id;  // the answer frees the parameters
        g_dbus_method_invocation_return_value(invocation, nullptr);
        tray->menu_event(item, event);
    } else {
        // Only AboutToShow is left here; FALSE tells the host that the layout it has needs no
        // refresh.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
    }
}

GVariant* on_menu_property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                           GError**, gpointer) {
    const std::string property = name;
    if (property == "Version") return g_variant_new_uint32(3);
    if (property == "TextDirection") return g_variant_new_string("ltr");
    return g_variant_new_string("normal");
}

// Both tables leave the setter null because every declared property is read-only.
const GDBusInterfaceVTable item_vtable{on_item_call, on_item_property, nullptr, {}};
const GDBusInterfaceVTable menu_vtable{on_menu_call, on_menu_property, nullptr, {}};

// Returns a floating value in the layout's node form: id, properties, children. An entry without a
// "type" is an ordinary item, so only separators name theirs; the child list is empty because the
// menu has one level.
GVariant* menu_entry(int32_t id, const MenuEntry& entry) {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    if (const auto* item = std::get_if<MenuItem>(&entry))
        g_variant_builder_add(&properties, "{sv}", "label", g_variant_new_string(item->title.c_str()));
    else
        g_variant_builder_add(&properties, "{sv}", "type", g_variant_new_string("separator"));
    return g_variant_new("(ia{sv}@av)", id, &properties,
                         g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
}

}  // namespace

// Asks the bus itself who owns the name, which does not start a watcher. It blocks the caller for
// up to 1000 ms; no bus, an error or a timeout all count as absent.
bool SniTray::watcher_present() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.kde.StatusNotifierWatcher"), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    gboolean present = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &present);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return present;
}

SniTray::SniTray(const TrayIcon& icon, const std::string& picture,
                 std::function<void(const TrayEvent&)> on_event)
    : icon_(icon),
      picture_(picture),
      on_event_(std::move(on_event)),
      bus_(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)),
      service_("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1") {
    // Both objects are exported before the name is announced, so a host that reads them at once
    // finds them. They hold a plain pointer to this object, which must therefore stay in place
    // until the destructor unregisters them.
    item_registration_ = g_dbus_connection_register_object(bus_, item_path, node_info()->interfaces[0],
                                                           &item_vtable, this, nullptr, nullptr);
    menu_registration_ = g_dbus_connection_register_object(bus_, menu_path, node_info()->interfaces[1],
                                                           &menu_vtable, this, nullptr, nullptr);
    name_owner_ = g_bus_own_name_on_connection(bus_, service_.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                                               nullptr, nullptr, nullptr, nullptr);
    // Sent after the name request on the same connection, so the bus handles that request first.
    // No callback is given: a refused registration goes unnoticed here.
    g_dbus_connection_call(bus_, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                           "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem",
                           g_variant_new("(s)", service_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                           nullptr, nullptr, nullptr);
}

// Unregistering keeps later calls from reaching a destroyed object; the flush writes out what is
// still queued before the connection is let go.
SniTray::~SniTray() {
    g_bus_unown_name(name_owner_);
    g_dbus_connection_unregister_object(bus_, item_registration_);
    g_dbus_connection_unregister_object(bus_, menu_registration_);
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
}

// The icon is found by name in a folder: "/a/b/tray.png" gives IconThemePath "/a/b" and IconName
// "tray". ItemIsMenu is false so that a left click arrives as Activate. The last return is the
// ToolTip: icon name, pixmaps, title, text.
GVariant* SniTray::item_property(const std::string& name) const {
    const std::filesystem::path picture(picture_);
    if (name == "Category") return g_variant_new_string("ApplicationStatus");
    if (name == "Id") return g_variant_new_string(icon_.id.c_str());
    if (name == "Title") return g_variant_new_string(icon_.tooltip.c_str());
    if (name == "Status") return g_variant_new_string("Active");
    if (name == "IconName") return g_variant_new_string(picture.stem().c_str());
    if (name == "IconThemePath") return g_variant_new_string(picture.parent_path().c_str());
    if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (name == "Menu") return g_variant_new_object_path(menu_path);
    return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                         icon_.tooltip.c_str(), "");
}

// Id 0 is the root, so entries count from 1. Separators use up a number too: item, separator, item
// become 1, 2, 3, which keeps each id one above its index.
GVariant* SniTray::menu_layout() const {
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    int32_t id = 1;
    for (const auto& entry : icon_.menu.entries)
        g_variant_builder_add(&children, "v", menu_entry(id++, entry));
    GVariantBuilder root;
    g_variant_builder_init(&root, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&root, "{sv}", "children-display", g_variant_new_string("submenu"));
    return g_variant_new("(ia{sv}av)", 0, &root, &children);
}

// SecondaryActivate and Scroll are answered by on_item_call but raise no event.
void SniTray::item_method(const std::string& name) {
    if (name == "Activate") on_event_({icon_.id, TrayLeftClick{}});
    if (name == "ContextMenu") on_event_({icon_.id, TrayRightClick{}});
}

void SniTray::menu_event(int32_t item, const std::string& event_id) {
    const auto& entries = icon_.menu.entries;
    // Hosts also report events such as hovering, which are dropped. Testing `item < 1` first keeps
    // the root and negative ids out of the unsigned cast.
    if (event_id != "clicked" || item < 1 || static_cast<std::size_t>(item) > entries.size()) return;
    // With three entries, id 3 reads index 2 and id 4 was turned away above. A separator yields
    // null here and raises nothing.
    if (const auto* entry = std::get_if<MenuItem>(&entries[static_cast<std::size_t>(item - 1)]))
        on_event_({icon_.id, TrayMenuClick{entry->id}});
}

}  // namespace fw::gtk
