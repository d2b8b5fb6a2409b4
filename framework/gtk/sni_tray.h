#pragma once
// The tray icon as a StatusNotifierItem on the session bus, with its menu exported as a
// com.canonical.dbusmenu: what current desktops' trays show. Used when a
// StatusNotifierWatcher is on the bus; otherwise the XEmbed icon (tray_icon.h) is.
#include <gio/gio.h>

#include <functional>
#include <string>

#include "fw/tray.h"

namespace fw::gtk {

class SniTray {
public:
    /// True when a StatusNotifierWatcher runs on the session bus.
    static bool watcher_present();

    SniTray(const TrayIcon& icon, const std::string& picture,
            std::function<void(const TrayEvent&)> on_event);
    ~SniTray();
    SniTray(const SniTray&) = delete;
    SniTray& operator=(const SniTray&) = delete;

    // Called by the bus handlers.
    GVariant* item_property(const std::string& name) const;
    GVariant* menu_layout() const;
    void item_method(const std::string& name);
    void menu_event(int32_t item, const std::string& event_id);

private:
    TrayIcon icon_;
    std::string picture_;
    std::function<void(const TrayEvent&)> on_event_;
    GDBusConnection* bus_ = nullptr;
    std::string service_;
    unsigned item_registration_ = 0, menu_registration_ = 0, name_owner_ = 0;
};

}  // namespace fw::gtk
