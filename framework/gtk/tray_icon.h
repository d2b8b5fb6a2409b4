#pragma once
// The tray icon as an XEmbed status icon (shown by any system tray that takes XEmbed
// icons); left click, double click and a menu on the right button.
#include <functional>
#include <string>

#include <gtk/gtk.h>

#include "fw/tray.h"

namespace fw::gtk {

class TrayIconView {
public:
    TrayIconView(const TrayIcon& icon, const std::string& picture,
                 std::function<void(const TrayEvent&)> on_event);
    ~TrayIconView();
    TrayIconView(const TrayIconView&) = delete;
    TrayIconView& operator=(const TrayIconView&) = delete;

    void report(decltype(TrayEvent::kind) kind) { on_event_({id_, std::move(kind)}); }
    void popup_menu(guint button, guint32 time);

private:
    std::string id_;
    std::function<void(const TrayEvent&)> on_event_;
    GObject* icon_;
    GtkWidget* menu_;
};

}  // namespace fw::gtk
