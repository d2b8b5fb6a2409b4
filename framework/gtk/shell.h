#pragma once
// Shell services: the tray icon, desktop notifications, the save dialog, opening URLs.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fw/app.h"
#include "fw/tray.h"
#include "main_loop.h"

namespace fw::gtk {

class SniTray;
class TrayIconView;

class Shell {
public:
    explicit Shell(MainLoop& loop);
    ~Shell();

    /// `picture` is the icon's file; events are reported on the main thread. A
    /// StatusNotifierItem when the session has a StatusNotifierWatcher, else an XEmbed icon.
    void create_tray(const TrayIcon& icon, const std::string& picture,
                     std::function<void(const TrayEvent&)> on_event);
    void remove_tray();
    /// A notification through org.freedesktop.Notifications on the session bus.
    void notify(const std::string& app_name, const std::string& body);
    /// Hands the URL to the desktop's handler and returns at once; a URL that no handler
    /// takes is noted at debug level.
    void open_url(const std::string& url);
    /// Blocking; from another thread the dialog runs on the main thread and is waited for.
    /// `before_closing` runs on the main thread once the dialog is answered and before it
    /// goes (so the focus it had can be handed back first). The X server has destroyed the
    /// dialog when it returns.
    std::optional<std::string> save_dialog(const SaveDialogOptions& options,
                                           const std::function<void()>& before_closing);

private:
    MainLoop& loop_;
    std::unique_ptr<SniTray> sni_tray_;
    std::unique_ptr<TrayIconView> xembed_tray_;
};

}  // namespace fw::gtk
