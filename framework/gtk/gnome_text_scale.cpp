#include "gnome_text_scale.h"

#include <gio/gio.h>

namespace fw::gtk {

double gnome_text_scale_factor() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(
                                           source, "org.gnome.desktop.interface", TRUE)
                                     : nullptr;
    if (!schema) return 1.0;
    const bool has_key = g_settings_schema_has_key(schema, "text-scaling-factor");
    g_settings_schema_unref(schema);
    if (!has_key) return 1.0;
    GSettings* settings = g_settings_new("org.gnome.desktop.interface");
    const double factor = g_settings_get_double(settings, "text-scaling-factor");
    g_object_unref(settings);
    return factor > 0 ? factor : 1.0;
}

}  // namespace fw::gtk
