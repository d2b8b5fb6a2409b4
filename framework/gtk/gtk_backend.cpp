#include "gtk_backend.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdio>
#include <cstdlib>

#include "fw/failure.h"
#include "fw/paths.h"
#include "fw_gtk/backend.h"
#include "gnome_text_scale.h"
#include "painting.h"
#include "script_heap.h"

namespace fw::gtk {
namespace {

// Installed programs find their resources in <prefix>/share/tavrel; a program run from
// its build tree uses the source tree's.
std::filesystem::path resource_dir() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto installed = executable.parent_path().parent_path() / "share" / "tavrel";
    if (!error && std::filesystem::is_directory(installed, error)) return installed;
    return FW_GTK_SOURCE_DIR;
}

double gdk_scale() {
    GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    return monitor ? gdk_monitor_get_scale_factor(monitor) : 1.0;
}

}  // namespace

GtkBackend::GtkBackend(std::string painting, std::unique_ptr<GlStackPreload> gl_stack)
    : painting_(std::move(painting)),
      gl_stack_(std::move(gl_stack)),
      desktop_(
          [this](const OwnWindowRequest& intent) {
              // On the main thread at once, as every window request there: a window hidden at
              // the end of its creation is never shown by the window manager meanwhile.
              if (is_main_thread()) return apply_own_window_request(intent);
              post([this, intent, ticket = own_window_requests_.ticket()] {
                  apply_own_window_request(intent);
              });
          },
          gnome_text_scale_factor),
      shortcuts_([this](const Accelerator& chord) {
          if (host_) host_->shortcut_pressed(chord);
      }),
      shell_(loop_) {
    desktop_.set_scale_factor(gdk_scale());
    watch_band();
}

void GtkBackend::exit_process(int code) {
    std::fflush(nullptr);
    // Not exit(): the hook threads and the web views must not run static destructors
    // under the process's feet; the web processes end when our connection closes.
    std::_Exit(code);
}

PathResolver GtkBackend::paths(const std::string& identifier) {
    return PathResolver::from_environment(identifier, resource_dir());
}

Autostart& GtkBackend::autostart(const std::string& product_name) {
    if (!autostart_) autostart_ = std::make_unique<XdgAutostart>(product_name, g_get_user_config_dir());
    return *autostart_;
}

void GtkBackend::create_tray(const TrayIcon& icon) {
    const auto picture = paths(config_.identifier).resolve_resource(icon.icon_path);
    shell_.create_tray(icon, picture ? picture->string() : std::string(),
                       [this](const TrayEvent& event) { host_->tray_event(event); });
}

void GtkBackend::notify(const std::string& identifier, const std::string& body) {
    shell_.notify(config_.product_name.empty() ? identifier : config_.product_name, body);
}

std::optional<std::string> GtkBackend::save_dialog(const SaveDialogOptions& options) {
    return shell_.save_dialog(options, [this] { hand_focus_back(); });
}

bool GtkBackend::install_mouse_hook(std::function<void(const MouseEvent&)> callback) {
    return mouse_hooks_.install(std::move(callback));
}

std::filesystem::path GtkBackend::data_dir() const {
    const std::string name = config_.identifier.empty() ? "tavrel" : config_.identifier;
    return std::filesystem::path(g_get_user_data_dir()) / name;
}

std::unique_ptr<fw::Backend> make_backend() {
    // They may set the environment: before GTK, Xlib or Mesa start any thread.
    const PaintingChoice painting = choose_painting();
    choose_small_script_heap();
    // Xlib is used from several threads (hooks, desktop calls): this must come first.
    XInitThreads();
    // Only the X11 backend of GDK: the desktop calls and the handles are X11's.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) fail("cannot open the X display");
    // After GTK's start, which looks up symbols of its own: the dynamic loader does one
    // thing at a time, and binding the GL stack holds it for long.
    return std::make_unique<GtkBackend>(describe(painting), std::make_unique<GlStackPreload>());
}

}  // namespace fw::gtk
