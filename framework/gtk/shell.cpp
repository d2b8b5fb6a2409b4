#include "shell.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <condition_variable>
#include <mutex>

#include "fw/clock.h"
#include "fw/log.h"
#include "sni_tray.h"
#include "tray_icon.h"

namespace fw::gtk {
namespace {

void on_notified(GObject* source, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply) g_variant_unref(reply);
    if (error) {
        fw::log::warn("fw::gtk", std::string("notification not shown: ") + error->message);
        g_error_free(error);
    }
}

std::optional<std::string> run_save_dialog(const SaveDialogOptions& options,
                                           const std::function<void()>& before_closing) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        options.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, options.default_name.c_str());
    if (!options.extensions.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, options.filter_name.c_str());
        for (const auto& extension : options.extensions)
            gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // In the presenter's sight: on the monitor under the pointer, where the drawing is, not
    // where the window manager would put it (openbox: the first monitor).
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    // The key that asked for it went to our global grab, not to GTK, which so knows no
    // recent user time: a window manager that prevents focus stealing (mutter) would
    // leave the keyboard with the window that had it. Asked with the server's time once
    // the dialog is mapped, it takes the focus.
    g_signal_connect(dialog, "map-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer) {
                         gtk_window_present_with_time(
                             GTK_WINDOW(widget), gdk_x11_get_server_time(gtk_widget_get_window(widget)));
                         return FALSE;
                     }),
                     nullptr);
    std::optional<std::string> path;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        char* name = gtk_file_chooser_get_filename(chooser);
        if (name) path = name;
        g_free(name);
    }
    before_closing();
    gtk_widget_destroy(dialog);
    // The caller may hold the main loop next (the save flow pauses, then captures the
    // screen): the server must have taken the dialog away before this returns.
    gdk_display_sync(gdk_display_get_default());
    return path;
}

void launch_url(GTask* task, gpointer, gpointer url, GCancellable*) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(static_cast<const char*>(url), nullptr, &error))
        g_task_return_boolean(task, TRUE);
    else
        g_task_return_error(task, error);
}

void on_url_opened(GObject*, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    if (g_task_propagate_boolean(G_TASK(result), &error)) return;
    // Whoever asked does not wait for the outcome, and the first start ignores it unseen.
    fw::log::debug("fw::gtk",
                   std::string("cannot open the URL: ") + (error ? error->message : "no handler"));
    if (error) g_error_free(error);
}

}  // namespace

Shell::Shell(MainLoop& loop) : loop_(loop) {}
// Defined here because the header only forward-declares the two tray classes, and unique_ptr needs
// the complete types to delete them.
Shell::~Shell() = default;

void Shell::create_tray(const TrayIcon& icon, const std::string& picture,
                        std::function<void(const TrayEvent&)> on_event) {
    // The old icon must go first: a new SniTray registers the same object paths on the shared
    // session connection, which would fail while the old ones are still registered.
    remove_tray();
    if (SniTray::watcher_present())
        sni_tray_ = std::make_unique<SniTray>(icon, picture, std::move(on_event));
    else
        xembed_tray_ = std::make_unique<TrayIconView>(icon, picture, std::move(on_event));
}

void Shell::remove_tray() {
    sni_tray_.reset();
    xembed_tray_.reset();
}

void Shell::notify(const std::string& app_name, const std::string& body) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return fw::log::warn("fw::gtk", "notification not shown: no session bus");
    g_dbus_connection_call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                           "org.freedesktop.Notifications", "Notify",
                           g_variant_new("(susssasa{sv}i)", app_name.c_str(), 0u, "", app_name.c_str(),
                                         body.c_str(), nullptr, nullptr, -1),
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_notified,
                           nullptr);
    g_object_unref(bus);
}

void Shell::open_url(const std::string& url) {
    // Finding the handler reads the desktop's application database, and starting it waits
    // until the new process has started its program: neither holds the caller.
    GTask* task = g_task_new(nullptr, nullptr, on_url_opened, nullptr);
    g_task_set_task_data(task, g_strdup(url.c_str()), g_free);
    g_task_run_in_thread(task, launch_url);
    g_object_unref(task);
}

std::optional<std::string> Shell::save_dialog(const SaveDialogOptions& options,
                                              const std::function<void()>& before_closing) {
    if (loop_.is_main_thread()) return run_save_dialog(options, before_closing);
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false;
    std::optional<std::string> path;
    loop_.post([&] {
        auto chosen = run_save_dialog(options, before_closing);
        std::scoped_lock guard(mutex);
        path = std::move(chosen);
        done = true;
        done_cv.notify_one();
    });
    WaitScope waiting;
    std::unique_lock lock(mutex);
    done_cv.wait(lock, [&] { return done; });
    return path;
}

}  // namespace fw::gtk
