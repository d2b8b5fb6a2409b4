/*
 * Shows a GTK status icon and turns presses on it and choices in its menu into TrayEvents for one
 * callback. The constructor builds icon and menu once and passes the view's own address to their
 * signal handlers, so the view must outlive those connections. A right press is reported first and
 * then opens the stored menu, whose items report back through on_item.
 */
#include "tray_icon.h"

namespace fw::gtk {
namespace {

// GtkStatusIcon is deprecated in GTK 3 but is the XEmbed tray icon that GTK 3 offers.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

gboolean on_button(GtkStatusIcon*, GdkEventButton* event, gpointer data) {
    auto* tray = static_cast<TrayIconView*>(data);
    // GDK delivers a double click as press, press, GDK_2BUTTON_PRESS, so the callback gets
    // TrayLeftClick twice before TrayDoubleClick.
    if (event->button == 1 && event->type == GDK_BUTTON_PRESS) tray->report(TrayLeftClick{});
    if (event->button == 1 && event->type == GDK_2BUTTON_PRESS) tray->report(TrayDoubleClick{});
    if (event->button == 3 && event->type == GDK_BUTTON_PRESS) {
        tray->report(TrayRightClick{});
        tray->popup_menu(event->button, event->time);
    }
    return TRUE;
}

void on_item(GtkMenuItem* item, gpointer data) {
    const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), "fw-id"));
    static_cast<TrayIconView*>(data)->report(TrayMenuClick{id ? id : ""});
}

GtkWidget* build_menu(const TrayMenu& model, TrayIconView* tray) {
    GtkWidget* menu = gtk_menu_new();
    for (const auto& entry : model.entries) {
        GtkWidget* widget = nullptr;
        if (const auto* item = std::get_if<MenuItem>(&entry)) {
            widget = gtk_menu_item_new_with_label(item->title.c_str());
            // Each item owns a copy of its id, freed with the widget, so the model need not
            // outlive the menu.
            g_object_set_data_full(G_OBJECT(widget), "fw-id", g_strdup(item->id.c_str()), g_free);
            g_signal_connect(widget, "activate", G_CALLBACK(on_item), tray);
        } else {
            widget = gtk_separator_menu_item_new();
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
    }
    gtk_widget_show_all(menu);
    // Sinking the floating reference makes the caller the owner; the destructor gives it back.
    g_object_ref_sink(menu);
    return menu;
}

// The picture is read at the size the tray asks for when it first draws the icon, not
// decoded whole while the program starts.
GtkStatusIcon* new_status_icon_for(const std::string& picture) {
    GFile* file = g_file_new_for_path(picture.c_str());
    GIcon* icon = g_file_icon_new(file);
    GtkStatusIcon* status = gtk_status_icon_new_from_gicon(icon);
    g_object_unref(icon);
    g_object_unref(file);
    return status;
}

}  // namespace

TrayIconView::TrayIconView(const TrayIcon& icon, const std::string& picture,
                           std::function<void(const TrayEvent&)> on_event)
    : id_(icon.id), on_event_(std::move(on_event)) {
    GtkStatusIcon* status = picture.empty()
                                ? gtk_status_icon_new_from_icon_name("application-x-executable")
                                : new_status_icon_for(picture);
    gtk_status_icon_set_tooltip_text(status, icon.tooltip.c_str());
    gtk_status_icon_set_title(status, icon.tooltip.c_str());
    g_signal_connect(status, "button-press-event", G_CALLBACK(on_button), this);
    icon_ = G_OBJECT(status);
    menu_ = build_menu(icon.menu, this);
}

TrayIconView::~TrayIconView() {
    gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_), FALSE);
    // Another holder could keep the icon alive past our unref, and a later press would then reach
    // a deleted view.
    g_signal_handlers_disconnect_by_data(icon_, this);
    g_object_unref(icon_);
    // Destroying takes down the items that point to this view; the unref then drops build_menu's
    // reference.
    gtk_widget_destroy(menu_);
    g_object_unref(menu_);
}

void TrayIconView::popup_menu(guint button, guint32 time) {
    // icon_ is the data the positioning function needs to place the menu by the icon.
    gtk_menu_popup(GTK_MENU(menu_), nullptr, nullptr, gtk_status_icon_position_menu, icon_, button, time);
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace fw::gtk
