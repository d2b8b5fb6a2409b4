// Bringing the settings window forward, or opening it.
#include "tray/show_settings.h"

#include "window/labels.h"
#include "window/window.h"

namespace tavrel_desktop::tray {

void show_settings_window(const fw::AppHandle& app, const std::optional<std::string>& page) {
    if (const auto settings = app.get_window(window::label::settings))
        return window::bring_forward(*settings);
    window::create_settings_window(app, page);
}

}  // namespace tavrel_desktop::tray
